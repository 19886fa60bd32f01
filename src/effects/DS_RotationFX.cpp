// Rotation: fields and the transform of each frame.
#include "effects/DS_RotationFX.h"

#include "base/Matrix.h"
#include "effects/EffectMath.h"
#include "parameters/ParamFields.h"

void DS_RotationFX::Describe(FieldVisitor& fields) {
  using parameters::Assign;
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        parameters::DescribeParam(fields, "ellipseRatio", ellipseRatio, Assign::Notify);
        parameters::DescribeParam(fields, "angle", angle, Assign::Direct);
        fields.ULong("reverse", reverse);
      },
      DS_CentralBased::kPart, [&] { DescribeCentreFields(fields); });
}

// The angle in radians equals Time(), so the turn makes one radian per time unit, negated when
// reverse is nonzero.
void DS_RotationFX::FrameMove(float seconds) {
  DS_FX_Constructor::FrameMove(seconds);
  currentAngle = reverse ? -Time() : Time();
}

std::array<float, 4> DS_RotationFX::CoordTransform() const {
  // A ratio of 0 (the default) is a plain circle.
  const float ratio = ellipseRatio.Derived() != 0.0f ? ellipseRatio.Derived() : 1.0f;
  base::Matrix turn = base::MatrixRotationZ(currentAngle);
  // Scaling _12 by the ratio and _21 by its inverse stretches the circle into an ellipse. The
  // product of the two entries is unchanged, so the determinant stays 1 and no area is gained or
  // lost.
  turn(0, 1) *= ratio;
  turn(1, 0) /= ratio;
  const float tilt = static_cast<float>(angle.Value()) * effects::kPi / 180.0f;
  // Conjugating by the tilt turns the ellipse's axes by the angle; at a tilt of 0 this is the
  // stretched turn alone.
  const base::Matrix m = base::MatrixRotationZ(-tilt) * turn * base::MatrixRotationZ(tilt);
  return {m(0, 0), m(0, 1), m(1, 0), m(1, 1)};
}

void DS_RotationFX::Render(DS_ABRender& layer) {
  if (!HasEffect()) return;
  effect->SetFloatArray("coord_transf", CoordTransform());
  const std::array<float, 2> centreFraction = CentreFraction();
  // The shader gets the negated centre fraction as its offset.
  const float offset[2] = {-centreFraction[0], -centreFraction[1]};
  effect->SetFloatArray("offset", offset);
  DrawOverPicture(layer);
}
