// Lighting: placing a flash and letting it flicker and fade.
#include "objects/DS_LightingConstructor.h"

#include "base/Matrix.h"
#include "objects/SlantAxis.h"
#include "objects/SpriteRandom.h"

// The flashes are drawn with blend mode 1, set without notification.
DS_LightingConstructor::DS_LightingConstructor() {
  blendMode.SetValueQuietly(1);
  flag = true;
}

void DS_LightingConstructor::Describe(FieldVisitor& fields) {
  DescribeWithSpritePart(fields, [] {});
}

void DS_LightingConstructor::InitParticle(SpriteParticle& particle) {
  SetSize(particle);
  // The flash is inset by its half size so it lies inside the view when it fits.
  particle.position = RandomPointInViewInset(particle.halfWidth, particle.halfHeight);
  // The tilt lies within π/8 either side of upright.
  const float angle = sprites::RandomIn(0, sprites::kPi / 4) - sprites::kPi / 8;
  const base::Matrix rotation = base::MatrixRotationZ(angle);
  // Half the flashes are mirrored.
  const float sign = sprites::RandomSign();
  particle.right = base::TransformCoord({sign, 0, 0}, rotation);
  particle.up = base::TransformCoord({0, 1, 0}, rotation);
  // A new flash starts dark, and the dark branch of UpdateParticle lights it.
  particle.opacity = 0;
}

void DS_LightingConstructor::UpdateParticle(SpriteParticle& particle) {
  // A lit flash loses 6 per unit of step, so from full it dies in a sixth of a unit.
  if (particle.opacity != 0) {
    particle.opacity -= step * 6;
    // A flash may flicker back to full brightness.
    if (animationTime - particle.timer > 0.15f) {
      particle.timer = animationTime;
      if (sprites::Coin()) particle.opacity = 1;
    }
  } else if (animationTime - particle.timer > 1) {
    particle.timer = animationTime;
    if (sprites::Coin()) {
      InitParticle(particle);
      particle.opacity = 1;
    }
  }
  // Restarting the timer when the flash goes out makes the dark wait count from that moment.
  if (particle.opacity < 0) {
    particle.opacity = 0;
    particle.timer = animationTime;
  }
  UpdateColour(particle);
}
