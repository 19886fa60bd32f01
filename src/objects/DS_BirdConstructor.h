// Birds: fish in the air that never hover. They keep at least 70 % of the horizontal maximum
// and a small vertical speed is pushed downward. Stored as the fish part alone.
#pragma once

#include <cstdint>
#include <string_view>

#include "objects/DS_FishConstructor.h"

class DS_BirdConstructor : public ParticleSystemClass<DS_BirdConstructor, DS_FishConstructor> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_BirdConstructor";
  static constexpr std::int32_t kVersion = 1;

  void Describe(FieldVisitor& fields) override;
  void UpdateParticle(SpriteParticle& particle) override;
};
