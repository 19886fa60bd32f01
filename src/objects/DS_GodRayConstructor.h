// God rays: shafts of light as tall as the picture, slanted by rayAngle, drifting sideways and
// pulsing.
#pragma once

#include <cstdint>
#include <string_view>

#include "objects/DS_ParticleSystemCtrl.h"
#include "parameters/MediaParamT.h"

class DS_GodRayConstructor : public ParticleSystemClass<DS_GodRayConstructor> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_GodRayConstructor";
  static constexpr std::int32_t kVersion = 1;

  void Describe(FieldVisitor& fields) override;
  void InitParticle(SpriteParticle& particle) override;
  void UpdateParticle(SpriteParticle& particle) override;

  MediaParamT<std::uint32_t> rayAngle{80};  // degrees from the horizontal; 90 is vertical
};
