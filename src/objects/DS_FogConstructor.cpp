// Fog: placing, drifting, bouncing and turning the puffs.
#include "objects/DS_FogConstructor.h"

#include <cmath>

#include "objects/SpriteRandom.h"

using sprites::RandomIn;

namespace {

// A point through the rotation matrix about z, written out term by term as the matrix
// product sums them (the zero terms add nothing), without a 4 x 4 matrix per puff.
base::Vector3 TurnAboutZ(const base::Vector3& v, const base::Vector2& turn) {
  return {v.x * turn.x + v.y * -turn.y, v.x * turn.y + v.y * turn.x, v.z};
}

}  // namespace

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
  const float turn = RandomIn(-0.004f, 0.004f);
  particle.spin = {std::cos(turn), std::sin(turn)};
}

void DS_FogConstructor::UpdateParticle(SpriteParticle& particle) {
  base::Vector3& v = particle.velocity;
  base::Vector3& p = particle.position;
  p.x += step * v.x;
  p.y += step * v.y;
  Pulse(particle, false);
  // The centre bounces inside the view.
  const ViewEdges& edges = FrameEdges();
  if (edges.bottom < p.y) v.y = -std::fabs(v.y);
  if (edges.top > p.y) v.y = std::fabs(v.y);
  if (edges.left > p.x) v.x = std::fabs(v.x);
  if (edges.right < p.x) v.x = -std::fabs(v.x);
  // Every frame the puff turns by its own small angle.
  particle.right = TurnAboutZ(particle.right, particle.spin);
  particle.up = TurnAboutZ(particle.up, particle.spin);
  UpdateColour(particle);
}
