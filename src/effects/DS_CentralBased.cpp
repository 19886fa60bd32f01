// The centre of a centre-based effect and its stored part.
#include "effects/DS_CentralBased.h"

#include "parameters/ParamFields.h"

// Places the centre at the picture frame's middle when the effect is made and stores it ahead of
// the effect base's part. It turns the centre into shader parameters: a scale set from the aspect
// and the pattern scale, the technique and textures, then the centre as a fraction of the frame.
DS_CentralBased::DS_CentralBased(std::uint16_t effectId, std::uint32_t speedStored, float speedFactor)
    : DS_FX_Constructor(effectId, speedStored, speedFactor) {
  const resources::PictureFrame& frame = resources::TheRenderContext().frame;
  // For example, a 1920 x 1080 frame gives a centre of (960, 540, 0).
  centre.SetValueQuietly({static_cast<float>(frame.width) / 2, static_cast<float>(frame.height) / 2, 0});
}

void DS_CentralBased::DescribeCentreFields(FieldVisitor& fields) {
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] { parameters::DescribeParam(fields, "centre", centre, parameters::Assign::Direct); },
      DS_FX_Constructor::kPart, [&] { DescribeFxFields(fields); });
}

std::array<float, 2> DS_CentralBased::CentreFraction() const {
  const resources::PictureFrame& frame = resources::TheRenderContext().frame;
  // A width or height of 0 or less counts as 1, so a frame of unknown size yields the centre in
  // pixels rather than a division by zero.
  const float w = frame.width > 0 ? static_cast<float>(frame.width) : 1.0f;
  const float h = frame.height > 0 ? static_cast<float>(frame.height) : 1.0f;
  return {centre.Value().x / w, centre.Value().y / h};
}

void DS_CentralBased::SetCentreParameters(DS_ABRender& layer) {
  const float s = PatternScale();
  const float aspect = Aspect(layer);
  // For example, an aspect of 16/9 and a pattern scale of 2 give (0.889, 0.5, 1.125, 2).
  const float scale[4] = {aspect / s, 1.0f / s, s / aspect, s};
  effect->SetFloatArray("Scale", scale);
  SetTechniqueAndTextures(layer);
  const std::array<float, 2> centreFraction = CentreFraction();
  effect->SetFloatArray("Center", centreFraction);
}
