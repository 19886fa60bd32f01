// Background copy: fields and its offset.
#include "effects/DS_BackgroundCopy.h"

#include "layers/DS_ABRender.h"
#include "parameters/ParamFields.h"

// Stores the rectangle and the two shift flags ahead of the effect base's part. Render passes
// "offset", the rectangle's centre as a fraction of the layer's picture plus one for each shift
// flag that is set, and then does the common draw over the picture.
void DS_BackgroundCopy::Describe(FieldVisitor& fields) {
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        parameters::DescribeRectangle(fields, "rectangle", rectangle);
        fields.ULong("shiftY", shiftY);
        fields.ULong("shiftX", shiftX);
      },
      DS_FX_Constructor::kPart, [&] { DescribeFxFields(fields); });
}

void DS_BackgroundCopy::Render(DS_ABRender& layer) {
  if (!HasEffect()) return;
  const std::int32_t w = layer.GetPictureWidth();
  const std::int32_t h = layer.GetPictureHeight();
  // For example, centre x 320 in a 640-wide picture gives 0.5, or 1.5 with shiftX set; a width or
  // height of 0 or less divides by 1 instead.
  const float offset[2] = {static_cast<float>(rectangle.centerX.Value()) / static_cast<float>(w > 0 ? w : 1) +
                               (shiftX ? 1.0f : 0.0f),
                           static_cast<float>(rectangle.centerY.Value()) / static_cast<float>(h > 0 ? h : 1) +
                               (shiftY ? 1.0f : 0.0f)};
  effect->SetFloatArray("offset", offset);
  DrawOverPicture(layer);
}
