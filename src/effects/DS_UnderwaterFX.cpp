// Underwater wavering: fields and the parameters of each frame.
#include "effects/DS_UnderwaterFX.h"

#include "layers/DS_ABRender.h"
#include "parameters/ParamFields.h"

void DS_UnderwaterFX::Describe(FieldVisitor& fields) {
  using parameters::Assign;
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        parameters::DescribeParam(fields, "amplitude", amplitude, Assign::Notify);
        parameters::DescribeParam(fields, "wavelength", wavelength, Assign::Notify);
      },
      DS_FX_Constructor::kPart, [&] { DescribeFxFields(fields); });
}

void DS_UnderwaterFX::Render(DS_ABRender& layer) {
  if (!HasEffect()) return;
  // The frequency is the reciprocal of the wavelength: a derived wavelength of 0.1 gives 10. The x
  // frequency is also multiplied by Aspect(layer).
  const float f = 1.0f / wavelength.Derived();
  const float frequency[2] = {f * Aspect(layer), f};
  effect->SetFloatArray("frequency", frequency);
  effect->SetFloat("amplitude", amplitude.Derived());
  // The scroll runs at 0.08 per time unit, the same rate the waves effect uses.
  effect->SetFloat("time", 0.08f * Time());
  DrawOverPicture(layer);
}
