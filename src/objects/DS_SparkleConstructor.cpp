// Sparkles: placing, drifting and sizing the glints.
#include "objects/DS_SparkleConstructor.h"

#include "objects/SpriteRandom.h"

using sprites::RandomIn;

void DS_SparkleConstructor::Describe(FieldVisitor& fields) {
  DescribeWithSpritePart(fields, [] {});
}

void DS_SparkleConstructor::InitParticle(SpriteParticle& particle) {
  particle.factors = {0, 0, 0};
  const float vx = RandomIn(-25, 25);
  const float vy = RandomIn(-25, 25);
  particle.velocity = {vx, vy, 0};
  particle.position = RandomPointInView();
  particle.opacity = RandomIn(0, 1);
}

void DS_SparkleConstructor::UpdateParticle(SpriteParticle& particle) {
  particle.position.x += step * particle.velocity.x;
  particle.position.y += step * particle.velocity.y;
  Pulse(particle, true);
  UpdateColour(particle);
  // The glint grows with its opacity; the texture's aspect plays no part.
  const float b = particle.scale * static_cast<float>(spriteSize.Value()) * 0.5f;
  particle.halfWidth = b / 2 * (1 + particle.opacity);
  particle.halfHeight = b / 2 + particle.opacity * particle.halfWidth / 2;
}
