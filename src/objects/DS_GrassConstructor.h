// Grass: tufts standing on the bottom edge of their view, swaying about their base.
#pragma once

#include <cstdint>
#include <string_view>

#include "objects/DS_ParticleSystemCtrl.h"

class DS_GrassConstructor : public ParticleSystemClass<DS_GrassConstructor> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_GrassConstructor";
  static constexpr std::int32_t kVersion = 1;

  void Describe(FieldVisitor& fields) override;
  void InitParticle(SpriteParticle& particle) override;
  void UpdateParticle(SpriteParticle& particle) override;

  float swayAmplitude = 3.0f;  // degrees
};
