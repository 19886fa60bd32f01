// Light: its fields and the multiplier of each frame.
#include "effects/DS_LightFX.h"

#include <cmath>

#include "effects/EffectMath.h"
#include "parameters/ParamFields.h"

// Own fields first, then the effect base's part.
void DS_LightFX::Describe(FieldVisitor& fields) {
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        parameters::DescribeParam(fields, "multiplier", multiplier, parameters::Assign::Notify);
        fields.ULong("mode", mode);
      },
      DS_FX_Constructor::kPart, [&] { DescribeFxFields(fields); });
}

// Every mode returns 0 to 1: (x + 1) / 2 maps -1..1 onto 0..1, and mode 1 turns the slow swell
// into on for half of each period of sin(0.2 t), about 31.4 time units, and off for the other
// half.
float DS_LightFX::Brightness() const {
  const float t = Time();
  if (mode > 1) return (effects::Noise(10.0f * t, 2) + 1.0f) / 2.0f;
  const float b = (std::sin(0.2f * t) + 1.0f) / 2.0f;
  if (mode == 1) return b > 0.5f ? 1.0f : 0.0f;
  return b;
}

void DS_LightFX::Render(DS_ABRender& layer) {
  if (!HasEffect()) return;
  // A brightness of 0 sends a multiplier of 0, whatever the stored multiplier is.
  effect->SetFloat("multiplier", multiplier.Derived() * Brightness());
  DrawOverPicture(layer);
}
