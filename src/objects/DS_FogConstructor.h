// Fog: large puffs that drift inside their view, bounce at its edges, turn slowly and breathe.
#pragma once

#include <cstdint>
#include <string_view>

#include "objects/DS_ParticleSystemCtrl.h"

class DS_FogConstructor : public ParticleSystemClass<DS_FogConstructor> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_FogConstructor";
  static constexpr std::int32_t kVersion = 1;

  DS_FogConstructor();

  void Describe(FieldVisitor& fields) override;
  void InitParticle(SpriteParticle& particle) override;
  void UpdateParticle(SpriteParticle& particle) override;

  float maxSpeedX = 40;
  float maxSpeedY = 40;
};
