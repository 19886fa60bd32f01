// Flowers: static sprites that sway about their base, half their height below the centre
// along their own axis.
#pragma once

#include <cstdint>
#include <string_view>

#include "objects/DS_StatObjConstructor.h"

class DS_FlowerConstructor : public ParticleSystemClass<DS_FlowerConstructor, DS_StatObjConstructor> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_FlowerConstructor";
  static constexpr std::int32_t kVersion = 1;

  void Describe(FieldVisitor& fields) override;
  void UpdateParticle(SpriteParticle& particle) override;

  float swayAmplitude = 1.5f;  // degrees
};
