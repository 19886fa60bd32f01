// Sprite properties: the particle operations, the first-version texture conversion and the
// sprite part's stored fields.
#include "objects/DS_BaseSpriteProp.h"

#include <algorithm>

#include "base/CrtRandom.h"
#include "base/SaturatingCast.h"
#include "parameters/ParamFields.h"
#include "render/DS_SpriteArrayT.h"
#include "resources/DS_DocResManager.h"
#include "resources/LinkFields.h"

using parameters::Assign;
using parameters::DescribeParam;
using parameters::DescribeULongParam;

// Gives the sprite properties their shared particle behaviour: default no-op placement and update
// hooks, a loop that drives the per-particle update, strip-frame cycling, half-size and colour
// computation, and the opacity pulse that bounces between pulseMin and pulseMax.
// ConvertLegacyTextures turns first-version embedded images into linked resources, and
// DescribeSpriteFields reads or writes the stored fields after the view part, with version checks
// deciding which fields exist.
void DS_BaseSpriteProp::InitParticle(SpriteParticle&) {}

void DS_BaseSpriteProp::UpdateParticle(SpriteParticle&) {}

void DS_BaseSpriteProp::UpdateParticles(SpriteParticle* first, std::size_t count) {
  // Each call goes through the virtual UpdateParticle, so a family's override runs; a count of 0
  // does nothing.
  for (SpriteParticle* particle = first; particle != first + count; ++particle) UpdateParticle(*particle);
}

unsigned DS_BaseSpriteProp::NextFrame(unsigned index) {
  // Wraps after the last frame: with 4 frames, index 3 gives 0. FrameCount counts 0 as 1, so the
  // modulo never divides by zero.
  return (index + 1) % FrameCount();
}

std::uint32_t DS_BaseSpriteProp::DrawnCount() const {
  return std::min(particleCount.Value(), kMaxSprites);
}

void DS_BaseSpriteProp::SetSize(SpriteParticle& particle) const {
  // c is half the longer side. With scale 2 and spriteSize 64, c is 64; aspect 0.5 gives half
  // extents 64 x 32, aspect 2 gives 32 x 64.
  const float c = particle.scale * static_cast<float>(spriteSize.Value()) * 0.5f;
  if (particle.aspect < 1.0f) {
    particle.halfWidth = c;
    particle.halfHeight = particle.aspect * c;
  } else {
    particle.halfHeight = c;
    particle.halfWidth = c / particle.aspect;
  }
}

DS_BaseSpriteProp::ColourFrame DS_BaseSpriteProp::TakeColourFrame() const {
  const std::uint32_t bgr = color.Value();
  // The stored colour is 0x00BBGGRR and is swapped into red, green, blue order: 0x000000FF becomes
  // rgb 0x00FF0000.
  const std::uint32_t red = bgr & 0xFFu, green = (bgr >> 8) & 0xFFu, blue = (bgr >> 16) & 0xFFu;
  return {static_cast<float>(transparency.Derived()), red << 16 | green << 8 | blue};
}

void DS_BaseSpriteProp::Pulse(SpriteParticle& particle, bool reinit) {
  const float o = particle.opacity + step * particle.pulseDir;
  particle.opacity = o;
  // Crossing either bound clamps the opacity to it and reverses the direction; a reinit happens
  // before the clamp, so the new particle still starts at pulseMin.
  if (o < pulseMin) {
    if (reinit) InitParticle(particle);
    particle.opacity = pulseMin;
    particle.pulseDir = -particle.pulseDir;
  } else if (o > pulseMax) {
    particle.opacity = pulseMax;
    particle.pulseDir = -particle.pulseDir;
  }
}

SpriteParticle DS_BaseSpriteProp::DefaultParticle(float textureAspect) const {
  SpriteParticle particle;
  particle.position = {100, 100, 0};
  // One frame is a slice of the strip's width.
  particle.aspect = animateFrames ? textureAspect * static_cast<float>(FrameCount()) : textureAspect;
  particle.scale = scaleMin + base::RandUnit() * (scaleMax - scaleMin);
  SetSize(particle);
  return particle;
}

void DS_BaseSpriteProp::StartPulse(SpriteParticle& particle) const {
  particle.pauseEnd = 0;
  particle.pauseClock = 0;
  particle.timer = 0;
  particle.fadingIn = false;
  particle.frozen = false;
  particle.opacity = 1;
  particle.edge = -1;
  // The low bit of the shared random sequence picks the sign.
  particle.pulseDir = (base::Rand() & 1) ? -pulseSpeed : pulseSpeed;
  UpdateColour(particle);
}

void DS_BaseSpriteProp::ConvertLegacyTextures() {
  DS_DocResManager* manager = DS_DocResManager::Current();
  // Does nothing without a manager, once a texture is named, or with no embedded images; clearing
  // them below keeps a later call from importing twice.
  if (!manager || !texture.Name().empty() || legacyImages.empty()) return;
  manager->ImportFileDataList(legacyFrameTimes, legacyImages, texture);
  // The overlay is imported only when it has a resource id.
  if (legacyOverlay.resourceId != 0) manager->ImportFileData(legacyOverlay, overlayTexture);
  legacyImages.clear();
}

void DS_BaseSpriteProp::DescribeSpriteFields(FieldVisitor& fields) {
  document::DescribeWithBase(
      fields, document::BaseOrder::BaseFirst,
      [&] {
        const std::int32_t version = fields.Version();
        DescribeParam(fields, "particleCount", particleCount, Assign::Direct);
        // Older documents kept the view part's speed here.
        if (version < 3) DescribeParam(fields, "speed", speed, Assign::Direct);
        DescribeParam(fields, "spriteSize", spriteSize, Assign::Direct);
        DescribeParam(fields, "transparency", transparency, Assign::Notify);
        DescribeULongParam(fields, "blendMode", blendMode, Assign::Direct);
        // The colour is stored as a signed int; on reading it is set quietly, without the
        // notification a normal set may send.
        std::int32_t colour = static_cast<std::int32_t>(color.Value());
        fields.Int("color", colour);
        if (fields.Reading()) color.SetValueQuietly(static_cast<std::uint32_t>(colour));
        fields.Float("pulseSpeed", pulseSpeed);
        fields.Float("pulseMin", pulseMin);
        fields.Float("pulseMax", pulseMax);
        fields.Float("scaleMin", scaleMin);
        fields.Float("scaleMax", scaleMax);
        // First-version documents hold embedded images in place of the two links.
        if (version < 2) {
          document::DescribeList(fields, "legacyImages", legacyImages,
                                 [&](DocFileData& image) { fields.FileData(nullptr, image); });
          fields.FileData("legacyOverlay", legacyOverlay);
        } else {
          resources::DescribeLink(fields, "texture", texture);
          resources::DescribeLink(fields, "overlayTexture", overlayTexture);
        }
        fields.UInt("storedCount", storedCount);
        fields.Float("storedValue", storedValue);
        fields.UInt("frameCount", frameCount);
        fields.Float("frameRate", frameRate);
        fields.Bool("animateFrames", animateFrames);
        if (version < 2) {
          document::DescribeList(fields, "legacyFrameTimes", legacyFrameTimes,
                                 [&](float& time) { fields.Float(nullptr, time); });
          // First-version records end here, so the fields added in versions 4 to 6 are not read
          // for them.
          return;
        }
        // Each later field exists only from the version that added it, leaving older documents
        // with the defaults.
        if (version >= 4) fields.ULong("textureSource", textureSource);
        if (version >= 5) {
          DescribeULongParam(fields, "flipVertical", flipVertical, Assign::Direct);
          DescribeULongParam(fields, "flipHorizontal", flipHorizontal, Assign::Direct);
        }
        if (version >= 6)
          DescribeULongParam(fields, "redrawOnFrameChange", redrawOnFrameChange, Assign::Direct);
      },
      DS_ViewObjCtrl::kPart, [&] { DescribeViewFields(fields); });
}
