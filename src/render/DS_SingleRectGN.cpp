// The one-rectangle generator: its stored part and its sprite.
#include "render/DS_SingleRectGN.h"

#include "parameters/CompositeFields.h"
#include "parameters/ParamFields.h"
#include "render/DS_ParticlesObj.h"

// Build calls the base Build first, so the pictures and effect are fetched before the sprite is
// written. It then makes sure block 0 holds one sprite.
void DS_SingleRectGN::Build(DS_ParticlesObj& runtime) {
  DS_TexParticleGenerator::Build(runtime);
  runtime.EnsureBlock(0, 1);
  const base::Vector3 c = center.Value();
  const float w = rectWidth.Value(), h = rectHeight.Value();
  // Example: centre (100, 50), width 40 and height 20 give left 80, right 120, top 40 and bottom
  // 60.
  const float left = c.x - w / 2, right = c.x + w / 2, top = c.y - h / 2, bottom = c.y + h / 2;
  // The stored corners take the built rectangle in the order left-top, left-bottom, right-top,
  // right-bottom.
  rectQuad.corners[0].SetValueQuietly({left, top, c.z});
  rectQuad.corners[1].SetValueQuietly({left, bottom, c.z});
  rectQuad.corners[2].SetValueQuietly({right, top, c.z});
  rectQuad.corners[3].SetValueQuietly({right, bottom, c.z});
  // The sprite's vertices run left-bottom, left-top, right-bottom, right-top, which differs from
  // the corner order above; u is 0 on the left edge and v is 0 at the top.
  const DX_V::PCT sprite[4] = {{left, bottom, c.z, 0xFFFFFFFF, 0, 1},
                               {left, top, c.z, 0xFFFFFFFF, 0, 0},
                               {right, bottom, c.z, 0xFFFFFFFF, 1, 1},
                               {right, top, c.z, 0xFFFFFFFF, 1, 0}};
  // The sprite is written only if the lock succeeds, but UnlockBlock runs in either case.
  if (runtime.LockBlock(0)) runtime.WriteSprite(sprite, 0);
  runtime.UnlockBlock();
}

// The chain runs from this level's quad, width and height to DescribeStaticFields, then on to the
// picture-generator level below it.
void DS_SingleRectGN::DescribeRectFields(FieldVisitor& fields) {
  using parameters::Assign;
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        parameters::DescribeQuad(fields, "rectQuad", rectQuad);
        parameters::DescribeParam(fields, "rectWidth", rectWidth, Assign::Direct);
        parameters::DescribeParam(fields, "rectHeight", rectHeight, Assign::Direct);
      },
      DS_StaticGenerator::kPart, [&] { DescribeStaticFields(fields); });
}
