// Bend: fields, the angle of each frame and its draw over the region or the picture.
#include "effects/DS_BendFX.h"

#include <cmath>

#include "effects/EffectMath.h"
#include "layers/DS_ABRender.h"
#include "parameters/ParamFields.h"

// Stores the three bend values and the noise flag ahead of the centre part. Once the effect is
// fetched it builds a 2 x 2 brush grid over the region. Each frame it computes the bend angle from
// the clock, and it draws either the whole picture quad or only the grid.
void DS_BendFX::Describe(FieldVisitor& fields) {
  using parameters::Assign;
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        parameters::DescribeParam(fields, "bendForward", bendForward, Assign::Notify);
        parameters::DescribeParam(fields, "bendBack", bendBack, Assign::Notify);
        parameters::DescribeParam(fields, "bend", bend, Assign::Notify);
        fields.ULong("noise", noise);
      },
      DS_CentralBased::kPart, [&] { DescribeCentreFields(fields); });
}

void DS_BendFX::OnDeviceCreated(gfx::TexturePtr mask) {
  DS_FX_Constructor::OnDeviceCreated(std::move(mask));
  BuildBrushGrid(2, 2);
  UpdateRegion();
}

void DS_BendFX::FrameMove(float seconds) {
  DS_FX_Constructor::FrameMove(seconds);
  const float t = Time();
  const float forward = bendForward.Derived();
  const float back = bendBack.Derived();
  // The angle swings as a sine between forward and -back: with forward 0.4 and back 0.2 this is
  // sin(t) * 0.3 + 0.1, running from -0.2 to 0.4.
  float e = std::sin(t) * (forward + back) / 2.0f + (forward - back) / 2.0f;
  // The noise scales the angle by 1 plus a sine, so the result stays between 0 and 2e.
  if (noise) e += e * std::sin(effects::Noise(50.0f * t, 3));
  bendAngle = e;
}

void DS_BendFX::Render(DS_ABRender& layer) {
  if (!HasEffect()) return;
  SetCentreParameters(layer);
  effect->SetFloat("Angle", bendAngle);
  effect->SetFloat("Bend", bend.Derived());
  // Without full screen the bend is drawn only on the grid laid over the region.
  if (fullScreen.Value() != 0) {
    layer.DrawWithEffect(layer.GetPictureQuad(), effect.get());
  } else {
    DrawBrushGrid(layer);
  }
}
