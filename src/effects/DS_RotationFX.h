// The picture turning about a centre, on a circle or an ellipse. It has no library effect: the
// document links one.
#pragma once

#include <cstdint>

#include "effects/DS_CentralBased.h"

class DS_RotationFX : public EffectClass<DS_RotationFX, DS_CentralBased> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_RotationFX";
  static constexpr std::int32_t kVersion = 1;

  DS_RotationFX() : EffectClass(0, 0, 0.005f) {}

  void Describe(FieldVisitor& fields) override;
  // The clock, then the current angle (t, or -t reversed).
  void FrameMove(float seconds) override;
  void Render(DS_ABRender& layer) override;
  // (_11, _12, _21, _22) of the turn on the ellipse tilted by the angle.
  std::array<float, 4> CoordTransform() const;

  UINTSclaleTo<float> ellipseRatio{0, 0.001f};
  MediaParamT<std::uint32_t> angle{0};  // degrees: the tilt of the ellipse
  std::uint32_t reverse = 0;
  float currentAngle = 0;  // radians
};
