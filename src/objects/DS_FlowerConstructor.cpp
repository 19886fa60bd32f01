// Flowers: swaying a static sprite about its base.
#include "objects/DS_FlowerConstructor.h"

#include <cmath>

#include "objects/SlantAxis.h"

void DS_FlowerConstructor::Describe(FieldVisitor& fields) {
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst, [&] { fields.Float("swayAmplitude", swayAmplitude); },
      DS_StatObjConstructor::kPart, [&] { DescribeStaticFields(fields); });
}

// The sine's phase is offset by velocity.y, so particles sway out of step. The position is moved
// against the slant e along the right axis by half the height, which keeps the pivot at the base
// rather than the centre.
void DS_FlowerConstructor::UpdateParticle(SpriteParticle& particle) {
  const float s = std::sin(animationTime + particle.velocity.y);
  const float e = sprites::SlantX(s * swayAmplitude + 90);
  particle.up = base::TransformCoord({e, 1, 0}, spriteRotation);
  const float hh = particle.halfHeight;
  particle.position.x = static_cast<float>(spriteRect.centerX.Value()) - particle.right.x * hh * e;
  particle.position.y = static_cast<float>(spriteRect.centerY.Value()) - e * hh * particle.right.y;
}
