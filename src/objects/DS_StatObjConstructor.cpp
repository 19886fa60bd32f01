// Static sprites: placing the sprite, its bounding box, markers, hits and stored fields.
#include "objects/DS_StatObjConstructor.h"

#include <cmath>

#include "base/SaturatingCast.h"
#include "objects/SlantAxis.h"
#include "parameters/ParamFields.h"
#include "render/DS_SpriteArrayObj.h"
#include "resources/RenderContext.h"

// Marker mode 1 marks the sprite's corners.
std::shared_ptr<DS_ABObj> DS_StatObjConstructor::CreateObject() {
  std::shared_ptr<DS_SpriteArrayObj> object = CreateSpriteArray();
  object->SetMarkerMode(1);
  return object;
}

// The corners go left-bottom, left-top, right-bottom, right-top. The last two numbers are 0 on the
// left and 1 on the right, and 1 at the bottom and 0 at the top.
void DS_StatObjConstructor::GetPlacementQuad(std::array<PlacementVertex, 4>& quad) const {
  const float left = static_cast<float>(spriteRect.left.Value());
  const float right = static_cast<float>(spriteRect.right.Value());
  const float top = static_cast<float>(spriteRect.top.Value());
  const float bottom = static_cast<float>(spriteRect.bottom.Value());
  quad[0] = {left, bottom, 1, 0, 1};
  quad[1] = {left, top, 1, 0, 0};
  quad[2] = {right, bottom, 1, 1, 1};
  quad[3] = {right, top, 1, 1, 0};
}

bool DS_StatObjConstructor::HitTest(float x, float y) {
  // spriteRect is in picture pixels, so the window point is converted before the comparison.
  const base::Vector3 point = resources::TheRenderContext().WindowToPicture(x, y);
  // If left exceeds right or top exceeds bottom, no point hits.
  return static_cast<float>(spriteRect.left.Value()) <= point.x &&
         point.x <= static_cast<float>(spriteRect.right.Value()) &&
         static_cast<float>(spriteRect.top.Value()) <= point.y &&
         point.y <= static_cast<float>(spriteRect.bottom.Value());
}

void DS_StatObjConstructor::InitParticle(SpriteParticle& particle) {
  particle.position = {static_cast<float>(spriteRect.centerX.Value()),
                       static_cast<float>(spriteRect.centerY.Value()), 0};
  SetSize(particle);
  UpdateColour(particle);
  // Degrees are turned into radians and negated, so rotation 90 gives a turn of -π/2.
  spriteRotation = base::MatrixRotationZ(-static_cast<float>(rotation.Value()) * sprites::kPi / 180.0f);
  particle.right = base::TransformCoord({1, 0, 0}, spriteRotation);
  particle.up = base::TransformCoord({0, 1, 0}, spriteRotation);

  // The rotated sprite's bounding box, in float as the rotation is; a box beyond the range of
  // an int saturates.
  const float x = particle.position.x, y = particle.position.y;
  const float hw = particle.halfWidth, hh = particle.halfHeight;
  const SpriteParticle& p = particle;
  // Each half extent sums the absolute projections of both axes. For hw 10 and hh 5, an unrotated
  // sprite spans x±10 and y±5. At 90 degrees the spans swap to x±5 and y±10.
  const float left = x - std::fabs(p.right.x * hw) - std::fabs(p.up.x * hh);
  const float right = x + std::fabs(p.right.x * hw) + std::fabs(p.up.x * hh);
  const float top = y - std::fabs(p.up.y * hh) - std::fabs(p.right.y * hw);
  const float bottom = y + std::fabs(p.up.y * hh) + std::fabs(p.right.y * hw);
  // SaturatingTruncate drops the fraction, so 12.7 becomes 12, and values outside the int range
  // saturate.
  spriteRect.left.SetValueQuietly(base::SaturatingTruncate(left));
  spriteRect.right.SetValueQuietly(base::SaturatingTruncate(right));
  spriteRect.top.SetValueQuietly(base::SaturatingTruncate(top));
  spriteRect.bottom.SetValueQuietly(base::SaturatingTruncate(bottom));
}

// Describe calls this, and the flower and discharge families store their fields as this part too.
void DS_StatObjConstructor::DescribeStaticFields(FieldVisitor& fields) {
  DescribeWithSpritePart(fields, [&] {
    parameters::DescribeRectangle(fields, "spriteRect", spriteRect);
    parameters::DescribeParam(fields, "rotation", rotation, parameters::Assign::Direct);
    // Only records older than version 2 carry the flips at this level.
    if (fields.Version() < 2) {
      // Older records kept the flips here (a sprite part that has them reads them again);
      // what was read is written back.
      fields.ULong("flipVertical", storedFlipVertical_);
      fields.ULong("flipHorizontal", storedFlipHorizontal_);
      // When writing, the stored copies go out as they were read, not the current flip values.
      if (fields.Reading()) {
        flipVertical.SetValueQuietly(storedFlipVertical_);
        flipHorizontal.SetValueQuietly(storedFlipHorizontal_);
      }
    }
  });
}
