// The underwater layer: the whole composed slide (picture and objects) wavers as if seen under
// water. The slide is drawn into the render-target pair and the layer's own underwater effect
// draws it to the back buffer as the last pass.
#pragma once

#include "effects/DS_UnderwaterFX.h"
#include "layers/DS_2D_Light.h"

class FakeUndervater : public DescribedClass<FakeUndervater, DS_2D_Light> {
 public:
  static constexpr std::u16string_view kClassName = u"FakeUndervater";
  static constexpr std::int32_t kVersion = 2;

  void Describe(FieldVisitor& fields) override;

  void OnDeviceCreated() override;
  void FinishFrame() override;
  void FrameMove(float seconds) override;
  // Only with an effect that can draw: without one the slide plays as a plain layer instead of
  // ending its passes and showing nothing.
  bool HasOwnEffect() override;

  DS_UnderwaterFX effect;
};
