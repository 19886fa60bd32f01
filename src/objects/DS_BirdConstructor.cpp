// Birds: the fish step, then the minimum speeds.
#include "objects/DS_BirdConstructor.h"

#include <cmath>

#include "objects/SpriteRandom.h"

void DS_BirdConstructor::Describe(FieldVisitor& fields) {
  document::DescribeBasePart(fields, DS_FishConstructor::kPart, [&] { DescribeFishFields(fields); });
}

void DS_BirdConstructor::UpdateParticle(SpriteParticle& particle) {
  SwimStep(particle);
  base::Vector3& v = particle.velocity;
  // Kept as the family has always flown: a small vertical speed, up or down, becomes a
  // downward one of at least 70 % of the maximum.
  if (std::fabs(v.y) < 0.7f * maxSpeedY) v.y = 0.7f * maxSpeedY + v.y * 0.3f / 0.7f;
  if (std::fabs(v.x) < 0.7f * maxSpeedX) {
    v.x = std::copysign(sprites::RandomIn(0.7f * maxSpeedX, maxSpeedX), v.x);
  }
}
