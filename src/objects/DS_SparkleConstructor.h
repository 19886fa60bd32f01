// Sparkles: glints that drift a little and grow and shrink with their pulsing opacity.
#pragma once

#include <cstdint>
#include <string_view>

#include "objects/DS_ParticleSystemCtrl.h"

class DS_SparkleConstructor : public ParticleSystemClass<DS_SparkleConstructor> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_SparkleConstructor";
  static constexpr std::int32_t kVersion = 1;

  DS_SparkleConstructor() { flag = true; }

  void Describe(FieldVisitor& fields) override;
  void InitParticle(SpriteParticle& particle) override;
  void UpdateParticle(SpriteParticle& particle) override;
};
