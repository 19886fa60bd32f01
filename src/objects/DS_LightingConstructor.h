// Lighting: flashes that appear at random places and angles, flicker and fade within a sixth
// of a unit of animation time. Drawn additively.
#pragma once

#include <cstdint>
#include <string_view>

#include "objects/DS_ParticleSystemCtrl.h"

class DS_LightingConstructor : public ParticleSystemClass<DS_LightingConstructor> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_LightingConstructor";
  static constexpr std::int32_t kVersion = 1;

  DS_LightingConstructor();

  void Describe(FieldVisitor& fields) override;
  void InitParticle(SpriteParticle& particle) override;
  void UpdateParticle(SpriteParticle& particle) override;
};
