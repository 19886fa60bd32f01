// Fog: placing, drifting, bouncing and turning the puffs.
#include "objects/DS_FogConstructor.h"

#include <cmath>

#include "base/Matrix.h"
#include "objects/SpriteRandom.h"

using sprites::RandomIn;

DS_FogConstructor::DS_FogConstructor() {
  pulseMin = 0.2f;
  pulseMax = 1.0f;
  transparency.SetValue(50, nullptr);
}

void DS_FogConstructor::Describe(FieldVisitor& fields) {
  DescribeWithSpritePart(fields, [&] {
    fields.Float("maxSpeedX", maxSpeedX);
    fields.Float("maxSpeedY", maxSpeedY);
  });
}

void DS_FogConstructor::InitParticle(SpriteParticle& particle) {
  particle.position = RandomPointInView();
  particle.velocity.x = RandomIn(-maxSpeedX, maxSpeedX);
  particle.velocity.y = RandomIn(-maxSpeedY, maxSpeedY);
  particle.opacity = RandomIn(0, 1);
  particle.spin = base::MatrixRotationZ(RandomIn(-0.004f, 0.004f));
}

void DS_FogConstructor::UpdateParticle(SpriteParticle& particle) {
  base::Vector3& v = particle.velocity;
  base::Vector3& p = particle.position;
  p.x += step * v.x;
  p.y += step * v.y;
  Pulse(particle, false);
  // The centre bounces inside the view.
  if (BottomEdge() < p.y) v.y = -std::fabs(v.y);
  if (TopEdge() > p.y) v.y = std::fabs(v.y);
  if (LeftEdge() > p.x) v.x = std::fabs(v.x);
  if (RightEdge() < p.x) v.x = -std::fabs(v.x);
  // Every frame the puff turns by its own small angle.
  particle.right = base::TransformCoord(particle.right, particle.spin);
  particle.up = base::TransformCoord(particle.up, particle.spin);
  UpdateColour(particle);
}
