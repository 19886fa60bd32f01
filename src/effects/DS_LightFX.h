// Light that swells and fades over the picture: slowly, switching on and off, or flickering.
#pragma once

#include <cstdint>

#include "effects/DS_FX_Constructor.h"

class DS_LightFX : public EffectClass<DS_LightFX> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_LightFX";
  static constexpr std::int32_t kVersion = 1;

  DS_LightFX() : EffectClass(76, 40, 1.0f) {}

  void Describe(FieldVisitor& fields) override;
  void Render(DS_ABRender& layer) override;
  // The brightness factor b at the current time: 0 to 1.
  float Brightness() const;

  UINTSclaleTo<float> multiplier{40, 0.01f};
  std::uint32_t mode = 0;  // 0 slow swell, 1 on and off, above 1 flicker
};
