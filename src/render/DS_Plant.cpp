// The plant: its stored fields, its clock and its draw.
#include "render/DS_Plant.h"

#include "layers/DS_ABRender.h"
#include "parameters/ParamFields.h"
#include "render/DS_ParticlesObj.h"

void DS_Plant::Describe(FieldVisitor& fields) {
  using parameters::Assign;
  // The plant's four fields come first, then the single-rect part; these names and this order are
  // what is stored.
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        parameters::DescribeParam(fields, "plantSpeed", plantSpeed, Assign::Notify);
        parameters::DescribeParam(fields, "frequency", frequency, Assign::Notify);
        parameters::DescribeParam(fields, "wMagnitude", wMagnitude, Assign::Notify);
        parameters::DescribeParam(fields, "bMagnitude", bMagnitude, Assign::Notify);
      },
      DS_SingleRectGN::kPart, [&] { DescribeRectFields(fields); });
}

void DS_Plant::FrameMove(float seconds, DS_ParticlesObj&) {
  // Only the sway clock moves; the sprites are not rewritten, since the effect does the motion.
  plantSpeed.Advance(seconds);
}

void DS_Plant::Render(DS_ABRender& layer, DS_ParticlesObj& runtime) {
  // Without its effect or its picture the plant is not drawn.
  const gfx::TexturePtr picture = BlockTexture(0);
  // An empty block list is checked because Block(0) dereferences the block without checking.
  if (!effect || !picture || runtime.BlockCount() == 0) return;
  effect->SetTechnique("Main");
  effect->SetTexture("Texture", picture.get());
  // The accumulated clock drives the sway phase in the effect, so pausing FrameMove freezes the
  // plant.
  effect->SetFloat("Time", Time());
  effect->SetFloat("Frequency", frequency.Derived());
  effect->SetFloat("WMagnitude", wMagnitude.Derived());
  effect->SetFloat("BMagnitude", bMagnitude.Derived());
  const std::uint32_t count = runtime.SpriteCount(0);
  // Only block 0 is drawn, two triangles per sprite of its count.
  layer.DrawSprites(runtime.Block(0).Geometry(picture, 2 * count), effect.get(), 2 * count);
}
