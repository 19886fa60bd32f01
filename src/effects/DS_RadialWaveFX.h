// Rings of waves running out from or in to a centre.
#pragma once

#include <cstdint>

#include "effects/DS_CentralBased.h"

// Stored at version 2. A version 1 record has only the centre part, and its four fields below keep
// these defaults.
class DS_RadialWaveFX : public EffectClass<DS_RadialWaveFX, DS_CentralBased> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_RadialWaveFX";
  static constexpr std::int32_t kVersion = 2;

  DS_RadialWaveFX() : EffectClass(103, 50, 1.0f) {}

  void Describe(FieldVisitor& fields) override;
  void Render(DS_ABRender& layer) override;

  UINTSclaleTo<float> amplitude{50, 0.00025f};
  UINTSclaleTo<float> wavelength{50, 0.0001f, 0.001f};
  UINTSclaleTo<float> ringScale{50, 1.0f, 25.0f};
  // Nonzero runs time forward in Render, zero backward.
  std::uint32_t outward = 0;
};
