// Fish: sprites that swim across their view at random speeds, turn only once they have left it
// entirely, and face the way they swim. Birds and ghosts store their fields as this part.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "objects/DS_ParticleSystemCtrl.h"

class DS_FishConstructor : public ParticleSystemClass<DS_FishConstructor> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_FishConstructor";
  static constexpr std::int32_t kVersion = 1;
  static constexpr document::BasePart kPart{kClassName, kVersion};

  void Describe(FieldVisitor& fields) override { DescribeFishFields(fields); }
  void InitParticle(SpriteParticle& particle) override;
  void UpdateParticle(SpriteParticle& particle) override;
  void UpdateParticles(SpriteParticle* first, std::size_t count) override;

  // This level's fields (the body of its part kPart): the two speeds, then the sprite part.
  void DescribeFishFields(FieldVisitor& fields);

  float maxSpeedX = 80;  // pixels per unit of step
  float maxSpeedY = 50;

 protected:
  // What every particle's step of one frame shares, taken once for a run of particles.
  struct SwimFrame {
    float step, lastTime;
    ViewEdges edges;
  };
  SwimFrame TakeSwimFrame() const { return {step, lastTime, FrameEdges()}; }

  // The fish step: move, turn at the edges, and now and then pick a new speed.
  void SwimStep(SpriteParticle& particle) { SwimStep(particle, TakeSwimFrame()); }
  void SwimStep(SpriteParticle& particle, const SwimFrame& frame);
};
