// Waves: fields, derived vectors and the parameters of each frame.
#include "effects/DS_WavesFX.h"

#include "effects/EffectMath.h"
#include "layers/DS_ABRender.h"
#include "parameters/ParamFields.h"

DS_WavesFX::DS_WavesFX() : EffectClass(77, 25, 1.0f) {
  // Both constructors bind, so each object's listeners watch its own angle and normal flag.
  Bind();
}

// The listeners are not copied; Bind attaches this copy's own listeners and rebuilds the vectors.
DS_WavesFX::DS_WavesFX(const DS_WavesFX& other)
    : EffectClass(other),
      amplitude(other.amplitude),
      wavelength(other.wavelength),
      angle(other.angle),
      normalFlag(other.normalFlag) {
  Bind();
}

void DS_WavesFX::Bind() {
  angleListener_.Attach(&angle);
  normalListener_.Attach(&normalFlag);
  UpdateVectors();
}

void DS_WavesFX::UpdateVectors() {
  // The angle is taken as 360 minus the stored degrees. A nonzero flag makes the normal the x axis
  // turned and negated, otherwise the y axis turned. For example, an angle of 90 turns both by
  // 270.
  const float degrees = 360.0f - static_cast<float>(angle.Value());
  direction = effects::TurnedX(degrees, 1.0f);
  normal = normalFlag.Value() != 0 ? effects::TurnedX(degrees, -1.0f) : effects::TurnedY(degrees, 1.0f);
}

void DS_WavesFX::Describe(FieldVisitor& fields) {
  using parameters::Assign;
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        parameters::DescribeParam(fields, "amplitude", amplitude, Assign::Notify);
        parameters::DescribeParam(fields, "wavelength", wavelength, Assign::Notify);
        parameters::DescribeParam(fields, "angle", angle, Assign::Direct);
        // The flag goes through a local unsigned copy. When writing, it holds the current value.
        // When reading, it is stored with SetValueQuietly and the vectors are then rebuilt here.
        std::uint32_t flag = static_cast<std::uint32_t>(normalFlag.Value());
        fields.ULong("normalFlag", flag);
        if (fields.Reading()) {
          normalFlag.SetValueQuietly(static_cast<int>(flag));
          UpdateVectors();
        }
      },
      DS_FX_Constructor::kPart, [&] { DescribeFxFields(fields); });
}

void DS_WavesFX::Render(DS_ABRender& layer) {
  if (!HasEffect()) return;
  // Only the direction is negated; the normal is passed as it is.
  const float towards[2] = {-direction.x, -direction.y};
  const float across[2] = {normal.x, normal.y};
  effect->SetFloatArray("direction", towards);
  effect->SetFloatArray("direction_n", across);
  effect->SetFloat("frequency", 1.0f / wavelength.Derived());
  effect->SetFloat("amplitude", amplitude.Derived());
  effect->SetFloat("time", 0.08f * Time());
  DrawOverPicture(layer);
}
