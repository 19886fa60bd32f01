// Grass: planting the tufts and swaying them.
#include "objects/DS_GrassConstructor.h"

#include <cmath>

#include "objects/SlantAxis.h"
#include "objects/SpriteRandom.h"

void DS_GrassConstructor::Describe(FieldVisitor& fields) {
  DescribeWithSpritePart(fields, [&] { fields.Float("swayAmplitude", swayAmplitude); });
}

void DS_GrassConstructor::InitParticle(SpriteParticle& particle) {
  particle.position.x = sprites::RandomIn(LeftEdge(), RightEdge());
  // Standing on the bottom edge; the base x and the sway phase are kept in the velocity.
  particle.position.y = BottomEdge() - particle.halfHeight;
  particle.velocity.z = particle.position.x;
  particle.velocity.y = sprites::RandomIn(0, sprites::kPi / 2);
  particle.right = {sprites::RandomSign(), 0, 0};
}

void DS_GrassConstructor::UpdateParticle(SpriteParticle& particle) {
  // Without a picture width the phase along the picture is taken over a width of 1.
  const float width = Picture().width != 0 ? Picture().width : 1.0f;
  const float s =
      std::sin(animationTime + particle.velocity.y + particle.position.x / width * 2 * sprites::kPi);
  const float angle = s * swayAmplitude + 90;
  particle.up = {sprites::SlantX(angle), 1, 0};
  // The base stays put while the tip sways.
  particle.position.x = particle.velocity.z - particle.up.x * particle.halfHeight;
}
