// Pattern brush: fields, the pattern's frames and the transform of each frame.
#include "effects/DS_PatternBrush.h"

#include <algorithm>

#include "base/Matrix.h"
#include "effects/EffectMath.h"
#include "layers/DS_ABRender.h"
#include "parameters/ParamFields.h"
#include "resources/DS_DocResManager.h"
#include "resources/LinkFields.h"

// Writes or reads this level's fields, then the effect base's part. When writing, the pattern link
// is also handed to the current document resource manager, if there is one, to keep for writing.
void DS_PatternBrush::DescribePatternFields(FieldVisitor& fields) {
  using parameters::Assign;
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        resources::DescribeLink(fields, "pattern", pattern);
        fields.ULong("flipVertical", flipVertical);
        fields.ULong("flipHorizontal", flipHorizontal);
        parameters::DescribeParam(fields, "angle", angle, Assign::Direct);
        parameters::DescribeParam(fields, "patternSize", patternSize, Assign::Notify);
        parameters::DescribeParam(fields, "offsetX", offsetX, Assign::Notify);
        parameters::DescribeParam(fields, "offsetY", offsetY, Assign::Notify);
      },
      DS_FX_Constructor::kPart, [&] { DescribeFxFields(fields); });
  if (!fields.Reading()) {
    if (DS_DocResManager* manager = DS_DocResManager::Current()) manager->KeepForWriting(pattern);
  }
}

void DS_PatternBrush::OnDeviceCreated(gfx::TexturePtr mask) {
  DS_FX_Constructor::OnDeviceCreated(std::move(mask));
  // Everything is cleared before reloading. If there is no manager or the link is empty, the
  // pattern stays empty, so HasPattern is false and both Render and NeedsBackground skip it.
  frames.clear();
  durations.clear();
  patternWidth = patternHeight = 0;
  frameIndex = 0;
  DS_DocResManager* manager = DS_DocResManager::Current();
  if (!manager || pattern.Name().empty()) return;
  const DocTexture& texture = manager->GetTexture(pattern);
  // Frames and durations come from the same texture but may differ in count; FrameMove allows for
  // this.
  frames = texture.frames;
  durations = texture.frameTimes;
  patternWidth = texture.width;
  patternHeight = texture.height;
}

void DS_PatternBrush::FrameMove(float seconds) {
  DS_FX_Constructor::FrameMove(seconds);
  const float t = Time();
  // If the clock went back, for example after a restart, the frame start follows it so the elapsed
  // time is never negative.
  if (t < frameStart) frameStart = t;
  // A package may list more durations than it has frames: the index wraps at the smaller count,
  // so that it never points past either.
  const std::size_t count = std::min(durations.size(), frames.size());
  if (count == 0) return;
  if (frameIndex >= count) frameIndex = 0;
  // Advances at most one frame per call, however many durations have passed. For example, with
  // durations {0.1, 0.2}, a start of 0 and t = 0.15, the index goes to 1 and the start to 0.15.
  if (durations[frameIndex] < t - frameStart) {
    frameStart = t;
    frameIndex = (frameIndex + 1) % count;
  }
}

void DS_PatternBrush::Render(DS_ABRender& layer) {
  if (!HasEffect() || !HasPattern()) return;
  const float pw = static_cast<float>(patternWidth);
  const float ph = static_cast<float>(patternHeight);
  // The modulo keeps the index inside frames even when durations is empty and FrameMove never
  // moved it.
  effect->SetTexture("Pattern", frames[frameIndex % frames.size()].get());
  // The x scale is the pattern's aspect: a 200 x 100 pattern gives {2, 1}.
  const float scale[2] = {pw / ph, 1.0f};
  effect->SetFloatArray("scale", scale);
  const float offset[2] = {offsetX.Derived(), offsetY.Derived()};
  effect->SetFloatArray("offset", offset);
  // A size of 0 falls back to 1 so the divisions below stay finite.
  const float size = patternSize.Derived() != 0.0f ? patternSize.Derived() : 1.0f;
  // The picture size in pattern sizes. An 800-wide picture, a 200-wide pattern and size 1 give sx
  // = 4. Negating sx or sy flips the pattern.
  float sx = static_cast<float>(layer.GetPictureWidth()) / (pw * size);
  float sy = static_cast<float>(layer.GetPictureHeight()) / (ph * size);
  if (flipHorizontal) sx = -sx;
  if (flipVertical) sy = -sy;
  // Scaling, then the turn by the angle converted from degrees to radians. Only the upper-left 2 x
  // 2 goes to the shader.
  const base::Matrix m = base::MatrixScaling(sx, sy, 1.0f) *
                         base::MatrixRotationZ(static_cast<float>(angle.Value()) * effects::kPi / 180.0f);
  const float transform[4] = {m(0, 0), m(0, 1), m(1, 0), m(1, 1)};
  effect->SetFloatArray("coord_transf", transform);
  DrawOverPicture(layer);
}
