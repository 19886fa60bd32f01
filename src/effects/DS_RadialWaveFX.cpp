// Radial waves: fields (a first version has none) and the parameters of each frame.
#include "effects/DS_RadialWaveFX.h"

#include "layers/DS_ABRender.h"
#include "parameters/ParamFields.h"

void DS_RadialWaveFX::Describe(FieldVisitor& fields) {
  using parameters::Assign;
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        // A first version stores no fields of its own. The four members keep their constructor
        // defaults, and the centre part is still read.
        if (fields.Version() < 2) return;
        parameters::DescribeParam(fields, "amplitude", amplitude, Assign::Notify);
        parameters::DescribeParam(fields, "wavelength", wavelength, Assign::Notify);
        parameters::DescribeParam(fields, "ringScale", ringScale, Assign::Notify);
        fields.ULong("outward", outward);
      },
      DS_CentralBased::kPart, [&] { DescribeCentreFields(fields); });
}

void DS_RadialWaveFX::Render(DS_ABRender& layer) {
  if (!HasEffect()) return;
  const float w = static_cast<float>(layer.GetPictureWidth());
  const float h = static_cast<float>(layer.GetPictureHeight());
  const float v = ringScale.Derived();
  // The y factor is 75 h / (v w). For 800 x 600 with v = 100 it is 75 * 600 / 80000 = 0.5625. A
  // zero width or ring scale gives 1 instead of dividing by zero.
  const float factor[2] = {1.0f, w != 0 && v != 0 ? 75.0f * h / (v * w) : 1.0f};
  effect->SetFloatArray("bg_scale_factor", factor);
  effect->SetFloatArray("center", CentreFraction());
  effect->SetFloat("frequency", 1.0f / wavelength.Derived());
  effect->SetFloat("amplitude", amplitude.Derived());
  // The outward flag only picks the sign of the time: +0.08 t when nonzero, -0.08 t when zero.
  effect->SetFloat("time", (outward ? 0.08f : -0.08f) * Time());
  DrawOverPicture(layer);
}
