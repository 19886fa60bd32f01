// The picture swinging to and fro along a direction, evenly or restlessly.
#pragma once

#include <cstdint>

#include "effects/DS_DirectionBased.h"

class DS_MoveFX : public EffectClass<DS_MoveFX, DS_DirectionBased> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_MoveFX";
  static constexpr std::int32_t kVersion = 2;

  DS_MoveFX() : EffectClass(91, 50, 0.02f, 50, 0.0002f) {}

  void Describe(FieldVisitor& fields) override;
  // The clock, then the shift: between -strength and back strength along the direction.
  void FrameMove(float seconds) override;
  void Render(DS_ABRender& layer) override;

  std::uint32_t mode = 0;  // 0 even swing, 1 restless
  UINTSclaleTo<float> backStrength{0, 0.0002f};
  std::array<float, 2> shift{};
};
