// Picture generators: stored fields, pictures and effect.
#include "render/DS_TexParticleGenerator.h"

#include <algorithm>

#include "base/GuidGenerator.h"
#include "parameters/CompositeFields.h"
#include "parameters/ParamFields.h"
#include "resources/DS_DocResManager.h"
#include "resources/LinkFields.h"

DS_TexParticleGenerator::DS_TexParticleGenerator() {
  // Each generator draws a new guid for its mask key when it is constructed.
  maskKey.guid = base::NewGuid();
}

// Build clears the previous run state first, so a build without a resource manager leaves no stale
// pictures or effect behind.
void DS_TexParticleGenerator::Build(DS_ParticlesObj& runtime) {
  object = &runtime;
  textures.clear();
  effect.reset();
  DS_DocResManager* manager = DS_DocResManager::Current();
  if (!manager) return;
  textures = manager->GetTextures(textureLinks);
  // An empty effect link name means there is no effect, and effect stays null.
  if (!effectLink.Name().empty()) effect = manager->GetEffect(effectLink);
}

bool DS_TexParticleGenerator::NeedsBackground() const {
  return generatorBlend.Value() == 1 || generatorBlend.Value() == 2;
}

gfx::TexturePtr DS_TexParticleGenerator::BlockTexture(std::size_t block) const {
  if (textures.empty()) return nullptr;
  // Example: with three pictures, block 5 reads index min(5, 2) = 2, which is the last picture.
  const DocTexture& texture = textures[std::min(block, textures.size() - 1)];
  return texture.frames.empty() ? nullptr : texture.frames.front();
}

float DS_TexParticleGenerator::TextureAspect() const {
  // Example: a first picture 200 wide and 100 high gives 100 / 200 = 0.5.
  if (textures.empty() || textures.front().width <= 0 || textures.front().height <= 0) return 1.0f;
  return static_cast<float>(textures.front().height) / static_cast<float>(textures.front().width);
}

void DS_TexParticleGenerator::DescribeTexFields(FieldVisitor& fields) {
  using parameters::Assign;
  // When writing, each picture link is passed to KeepForWriting before any field is described.
  if (!fields.Reading()) {
    if (DS_DocResManager* manager = DS_DocResManager::Current()) {
      for (const DS_ImageFileLink& link : textureLinks) manager->KeepForWriting(link);
    }
  }
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        // The list entries are described without a field name of their own.
        document::DescribeList(fields, "textures", textureLinks, [&](DS_ImageFileLink& link) {
          resources::DescribeLink(fields, nullptr, link);
        });
        resources::DescribeLink(fields, "effect", effectLink);
        parameters::DescribeColor(fields, "color1", color1, parameters::ColorEncoding::Int);
        parameters::DescribeColor(fields, "color2", color2, parameters::ColorEncoding::Int);
        parameters::DescribeULongParam(fields, "generatorBlend", generatorBlend, Assign::Direct);
      },
      DS_ParticleGenerator::kPart, [&] { DescribeGeneratorFields(fields); });
}
