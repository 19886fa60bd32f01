// Move: fields (a first version swings symmetrically) and the shift of each frame.
#include "effects/DS_MoveFX.h"

#include <cmath>

#include "effects/EffectMath.h"
#include "parameters/ParamFields.h"

void DS_MoveFX::Describe(FieldVisitor& fields) {
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        fields.ULong("mode", mode);
        if (fields.Version() >= 2) {
          parameters::DescribeParam(fields, "backStrength", backStrength, parameters::Assign::Notify);
        }
      },
      DS_DirectionBased::kPart, [&] { DescribeDirectionFields(fields); });
  // The strength is read after this level's fields: a first version takes it as its back
  // strength once the whole record is in.
  if (fields.Reading() && fields.Version() < 2) {
    backStrength.SetScale(strength.Scale(), strength.Offset());
    backStrength.SetValue(strength.Value(), nullptr);
  }
}

void DS_MoveFX::FrameMove(float seconds) {
  DS_FX_Constructor::FrameMove(seconds);
  const float t = Time();
  const float a = strength.Derived();
  const float b = backStrength.Derived();
  const float c = mode == 1 ? effects::Noise(50.0f * t, 1) : std::sin(t);
  const float d = -(c * (a + b) / 2.0f + (a - b) / 2.0f);
  shift = {d * direction.x, d * direction.y};
}

void DS_MoveFX::Render(DS_ABRender& layer) {
  if (!HasEffect()) return;
  effect->SetFloatArray("Direction", shift);
  DrawOverPicture(layer);
}
