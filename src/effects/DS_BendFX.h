// The picture bending about a centre, to and fro, optionally restlessly; locally inside its
// region or over the whole picture. It has no library effect: the document links one.
#pragma once

#include <cstdint>

#include "effects/DS_CentralBased.h"

class DS_BendFX : public EffectClass<DS_BendFX, DS_CentralBased> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_BendFX";
  static constexpr std::int32_t kVersion = 1;

  DS_BendFX() : EffectClass(0, 0, 0.02f) {}

  void Describe(FieldVisitor& fields) override;
  // The base's, then the 2 x 2 brush grid over the region.
  void OnDeviceCreated(gfx::TexturePtr mask) override;
  // The clock, then the bend angle.
  void FrameMove(float seconds) override;
  void Render(DS_ABRender& layer) override;

  UINTSclaleTo<float> bendForward{0, 0.002f};
  UINTSclaleTo<float> bendBack{0, 0.002f};
  UINTSclaleTo<float> bend{0, 0.02f};
  std::uint32_t noise = 0;
  float bendAngle = 0;
};
