// Generators that draw pictures through an HLSL effect: the picture links (entry i feeds block
// i), the effect link, two colours and how the result is laid over the scene.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/Effect.h"
#include "parameters/MediaColor.h"
#include "parameters/MediaParamT.h"
#include "render/DS_ParticleGenerator.h"
#include "resources/DS_HLSLEffectFile.h"
#include "resources/DS_ImageFileLink.h"
#include "resources/DocTexture.h"
#include "resources/MaskKey.h"

class DS_ParticlesObj;

class DS_TexParticleGenerator : public DS_ParticleGenerator {
 public:
  static constexpr document::BasePart kPart{u"DS_TexParticleGenerator", 1};

  // The mask key is a fresh one.
  DS_TexParticleGenerator();

  // Remembers the object and fetches the pictures and the effect.
  void Build(DS_ParticlesObj& object) override;
  // Screen (1) and colour dodge (2) read what lies behind.
  bool NeedsBackground() const override;

  // The first frame of block i's picture. A block past the pictures given uses the last one;
  // null when there are none.
  gfx::TexturePtr BlockTexture(std::size_t block) const;
  // Height / width of the first picture (T); 1 without one.
  float TextureAspect() const;

  // This level's fields (the body of its part kPart), then the generator part.
  void DescribeTexFields(FieldVisitor& fields);

  std::vector<DS_ImageFileLink> textureLinks;
  DS_HLSLEffectFile effectLink;
  MediaColor color1{0xFFFFFF, 0};
  MediaColor color2{0xFFFFFF, 0};
  MediaParamT<std::uint32_t> generatorBlend{0};  // 0 common, 1 screen, 2 colour dodge, 3 sum
  MaskKey maskKey;

  // Run time, not stored.
  std::vector<DocTexture> textures;
  gfx::EffectPtr effect;
  DS_ParticlesObj* object = nullptr;  // not owned
};
