// Rain: a fast downward flow whose drops are turned to fall along the flow, start at random
// opacities and are recycled by their pulse. Stored as the flow part alone.
#pragma once

#include <cstdint>
#include <string_view>

#include "objects/DS_FlowConstructor.h"

class DS_RainConstructor : public ParticleSystemClass<DS_RainConstructor, DS_FlowConstructor> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_RainConstructor";
  static constexpr std::int32_t kVersion = 1;

  DS_RainConstructor();

  void Describe(FieldVisitor& fields) override;
  void InitParticle(SpriteParticle& particle) override;
  void UpdateParticle(SpriteParticle& particle) override;

  base::Matrix rainRotation;  // a quarter turn back (not stored)
};
