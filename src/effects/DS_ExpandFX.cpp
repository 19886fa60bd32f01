// Expand: fields and the amount of each frame.
#include "effects/DS_ExpandFX.h"

#include <cmath>

#include "parameters/ParamFields.h"

// Stores expand, contract and mode ahead of the centre part, and computes each frame's amount from
// the clock as a sine or a triangle wave. Render splits the amount into an outward or an inward
// amplitude and passes the centre as a fraction of the frame.
void DS_ExpandFX::Describe(FieldVisitor& fields) {
  using parameters::Assign;
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        parameters::DescribeParam(fields, "expand", expand, Assign::Notify);
        parameters::DescribeParam(fields, "contract", contract, Assign::Notify);
        fields.ULong("mode", mode);
      },
      DS_CentralBased::kPart, [&] { DescribeCentreFields(fields); });
}

void DS_ExpandFX::FrameMove(float seconds) {
  DS_FX_Constructor::FrameMove(seconds);
  const float t = Time();
  const float a = expand.Derived();
  const float b = contract.Derived();
  const float d = (a - b) / 2.0f;
  const float m = (a + b) / 2.0f;
  if (mode != 0) {
    amount = d + m * std::sin(t);
    return;
  }
  // q counts periods of 2 pi, and f folds its fraction into 0..0.5, so (f - 0.25) * 4 runs from -1
  // to 1. At t = pi, f is 0.5 and the amount is d + m, which equals expand.
  const float q = t / 6.2831855f;
  float f = q - std::floor(q);
  if (f > 0.5f) f = 1.0f - f;
  amount = d + m * (f - 0.25f) * 4.0f;
}

void DS_ExpandFX::Render(DS_ABRender& layer) {
  if (!HasEffect()) return;
  // A positive amount fills only the first slot; otherwise its magnitude goes to the second.
  const float amplitude[2] = {amount > 0 ? amount : 0.0f, amount > 0 ? 0.0f : std::fabs(amount)};
  effect->SetFloatArray("amplitude", amplitude);
  effect->SetFloatArray("center", CentreFraction());
  DrawOverPicture(layer);
}
