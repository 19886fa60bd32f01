// Ghosts: fish placing and moving with a random start opacity and a pulse.
#include "objects/DS_GhostConstructor.h"

#include "objects/SpriteRandom.h"

DS_GhostConstructor::DS_GhostConstructor() {
  maxSpeedX = 50;
  maxSpeedY = 50;
  pulseSpeed = 0.66f;
  transparency.SetValue(50, nullptr);
  scaleMin = 1;
  scaleMax = 1;
}

// Stored as the fish part alone, with no ghost fields, so a ghost record holds only the two speeds
// and the sprite part.
void DS_GhostConstructor::Describe(FieldVisitor& fields) {
  document::DescribeBasePart(fields, DS_FishConstructor::kPart, [&] { DescribeFishFields(fields); });
}

// After fish placement, each ghost starts at its own random opacity in [0, 1], so the ghosts are
// at different points of their fade.
void DS_GhostConstructor::InitParticle(SpriteParticle& particle) {
  DS_FishConstructor::InitParticle(particle);
  particle.opacity = sprites::RandomIn(0, 1);
}

// The swim moves the ghost, then the pulse changes its opacity, and only then is the colour
// rebuilt from that opacity.
void DS_GhostConstructor::UpdateParticle(SpriteParticle& particle) {
  SwimStep(particle);
  Pulse(particle, true);
  UpdateColour(particle);
}
