// God rays: placing, slanting and drifting the rays.
#include "objects/DS_GodRayConstructor.h"

#include "objects/SlantAxis.h"
#include "objects/SpriteRandom.h"
#include "parameters/ParamFields.h"

using sprites::RandomIn;

void DS_GodRayConstructor::Describe(FieldVisitor& fields) {
  DescribeWithSpritePart(
      fields, [&] { parameters::DescribeParam(fields, "rayAngle", rayAngle, parameters::Assign::Direct); });
}

// Each ray starts with zero factors and a sideways drift of -10 to 10 and no vertical speed; its y
// is half the distance between the edges, so top 100 and bottom 500 give y 200.
void DS_GodRayConstructor::InitParticle(SpriteParticle& particle) {
  particle.factors = {0, 0, 0};
  particle.velocity = {RandomIn(-10, 10), 0, 0};
  const float top = TopEdge(), bottom = BottomEdge();
  particle.position = {RandomIn(LeftEdge(), RightEdge()), (bottom - top) * 0.5f, 0};
  // Rays are as tall as the picture.
  particle.halfWidth = static_cast<float>(spriteSize.Value()) * 0.5f;
  particle.halfHeight = Picture().height * 0.5f;
  // The up axis leans by rayAngle, which at 90 stands vertical.
  particle.up = {sprites::SlantX(static_cast<float>(rayAngle.Value())), 1, 0};
  // Random start opacities keep the rays from pulsing in step.
  particle.opacity = RandomIn(0, 1);
}

void DS_GodRayConstructor::UpdateParticle(SpriteParticle& particle) {
  // The drift is reconsidered at most every 0.25 of animation time, and a coin toss decides
  // whether it changes.
  if (animationTime - particle.timer > 0.25f) {
    particle.timer = animationTime;
    if (sprites::Coin()) particle.velocity = {RandomIn(-10, 10), 0, 0};
  }
  // Motion is scaled by step, so it follows the animation clock.
  particle.position.x += step * particle.velocity.x;
  particle.position.y += step * particle.velocity.y;
  Pulse(particle, true);
  UpdateColour(particle);
}
