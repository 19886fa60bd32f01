// Ghosts: slow fish that fade in and out, and reappear elsewhere when they have faded away.
// Stored as the fish part alone.
#pragma once

#include <cstdint>
#include <string_view>

#include "objects/DS_FishConstructor.h"

class DS_GhostConstructor : public ParticleSystemClass<DS_GhostConstructor, DS_FishConstructor> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_GhostConstructor";
  static constexpr std::int32_t kVersion = 1;

  DS_GhostConstructor();

  void Describe(FieldVisitor& fields) override;
  void InitParticle(SpriteParticle& particle) override;
  void UpdateParticle(SpriteParticle& particle) override;
};
