// Fish: placing and moving the particles.
#include "objects/DS_FishConstructor.h"

#include <cmath>

#include "objects/SpriteRandom.h"

using sprites::RandomIn;

void DS_FishConstructor::InitParticle(SpriteParticle& particle) {
  particle.factors = {0, 0, 0};
  particle.velocity.x = RandomIn(-maxSpeedX, maxSpeedX);
  particle.velocity.y = RandomIn(-maxSpeedY, maxSpeedY);
  particle.velocity.z = 0;
  particle.position = RandomPointInView();
  SetSize(particle);
  UpdateColour(particle);
  // The picture faces right; a fish swimming left is mirrored.
  if (particle.velocity.x < 0) particle.halfWidth = -particle.halfWidth;
}

void DS_FishConstructor::SwimStep(SpriteParticle& particle, const SwimFrame& frame) {
  base::Vector3& v = particle.velocity;
  base::Vector3& p = particle.position;
  p.x += frame.step * v.x;
  p.y += frame.step * v.y;
  const float hw = particle.halfWidth, hh = particle.halfHeight;
  const ViewEdges& edges = frame.edges;
  // Fish turn only once they are entirely out of view, and turn their picture with them.
  if (edges.left > p.x + std::fabs(hw)) {
    v.x = std::fabs(v.x);
    particle.halfWidth = std::fabs(hw);
  } else if (edges.right < p.x - std::fabs(hw)) {
    v.x = -std::fabs(v.x);
    particle.halfWidth = -std::fabs(hw);
  }
  if (edges.top > p.y - hh) {
    v.y = std::fabs(v.y);
  } else if (edges.bottom < p.y + hh) {
    v.y = -std::fabs(v.y);
  }
  // A new course about once a second of real time, on a coin; the heading stays.
  if (frame.lastTime - particle.timer > 1) {
    particle.timer = frame.lastTime;
    if (sprites::Coin()) {
      v.x = std::copysign(std::fabs(RandomIn(-maxSpeedX, maxSpeedX)), v.x);
      v.y = RandomIn(-maxSpeedY, maxSpeedY);
      v.z = 0;
    }
  }
}

void DS_FishConstructor::UpdateParticle(SpriteParticle& particle) {
  SwimStep(particle);
}

void DS_FishConstructor::UpdateParticles(SpriteParticle* first, std::size_t count) {
  const SwimFrame frame = TakeSwimFrame();
  for (SpriteParticle* particle = first; particle != first + count; ++particle) SwimStep(*particle, frame);
}

void DS_FishConstructor::DescribeFishFields(FieldVisitor& fields) {
  DescribeWithSpritePart(fields, [&] {
    fields.Float("maxSpeedX", maxSpeedX);
    fields.Float("maxSpeedY", maxSpeedY);
  });
}
