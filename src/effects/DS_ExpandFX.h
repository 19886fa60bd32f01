// The picture swelling out from and drawing in to a centre, evenly or in a triangle rhythm.
#pragma once

#include <cstdint>

#include "effects/DS_CentralBased.h"

class DS_ExpandFX : public EffectClass<DS_ExpandFX, DS_CentralBased> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_ExpandFX";
  static constexpr std::int32_t kVersion = 1;

  DS_ExpandFX() : EffectClass(102, 50, 0.02f) {}

  void Describe(FieldVisitor& fields) override;
  // The clock, then the amount: a sine (mode non-zero) or a triangle wave between -contract
  // and expand.
  void FrameMove(float seconds) override;
  void Render(DS_ABRender& layer) override;

  UINTSclaleTo<float> expand{50, 0.005f};
  UINTSclaleTo<float> contract{0, 0.005f};
  std::uint32_t mode = 0;
  float amount = 0;
};
