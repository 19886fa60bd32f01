// The sprite properties every sprite particle system shares: count, size, transparency, colour,
// blend mode, textures and their frame animation, the opacity pulse, the scale range and the
// flips; and the particle operations built on them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/SaturatingCast.h"
#include "document/DocBuffer.h"
#include "objects/DS_ViewObjCtrl.h"
#include "parameters/MediaColor.h"
#include "parameters/MediaParamT.h"
#include "parameters/UINTSclaleTo.h"
#include "render/SpriteParticle.h"
#include "resources/DS_ImageFileLink.h"

class DS_BaseSpriteProp : public DS_ViewObjCtrl {
 public:
  static constexpr document::BasePart kPart{u"DS_BaseSpriteProp", 6};

  DS_BaseSpriteProp() = default;
  DS_BaseSpriteProp(const DS_BaseSpriteProp&) = default;

  // Slot 12: places a new particle (each family).
  virtual void InitParticle(SpriteParticle& particle);
  // Slot 13: advances one particle by one frame (each family).
  virtual void UpdateParticle(SpriteParticle& particle);
  // Slot 14: the strip frame after `index`.
  virtual unsigned NextFrame(unsigned index);

  // UpdateParticle for `count` particles in order. ParticleSystemClass gives every family a
  // loop that calls its own UpdateParticle directly.
  virtual void UpdateParticles(SpriteParticle* first, std::size_t count);
  // True when NextFrame draws from the shared random sequence: the strip frame must then be
  // chosen after every particle of the frame has moved.
  virtual bool ChoosesFramesAtRandom() const { return false; }

  // Half extents from scale, spriteSize and aspect; the longer side is spriteSize x scale.
  void SetSize(SpriteParticle& particle) const;
  // The vertex colour: the colour under the transparency's alpha times the opacity.
  void UpdateColour(SpriteParticle& particle) const {
    particle.colour = ColourFor(TakeColourFrame(), particle.opacity);
  }
  // What every vertex colour of a frame shares, taken once for a run of particles.
  struct ColourFrame {
    float alpha = 0;        // the transparency's alpha byte
    std::uint32_t rgb = 0;  // the colour as red, green, blue bytes
    bool operator==(const ColourFrame&) const = default;
  };
  ColourFrame TakeColourFrame() const;
  // The alpha is clamped: a pulse above 1 must not wrap round to a faint sprite.
  static std::uint32_t ColourFor(const ColourFrame& frame, float opacity) {
    return std::uint32_t{base::SaturatingByte(frame.alpha * opacity)} << 24 | frame.rgb;
  }
  // One step of the opacity pulse between pulseMin and pulseMax; with `reinit` a particle that
  // fades out below pulseMin is placed anew first.
  void Pulse(SpriteParticle& particle, bool reinit);
  // A new particle at (100, 100) with a random scale and its size for a texture of the given
  // aspect (height / width of the whole picture).
  SpriteParticle DefaultParticle(float textureAspect) const;
  // Opacity 1, flow state cleared, a pulse direction of random sign, and the colour.
  void StartPulse(SpriteParticle& particle) const;

  // frameCount, with 0 counted as 1: there is always one frame.
  unsigned FrameCount() const { return frameCount == 0 ? 1u : frameCount; }
  // The particles the runtime draws: particleCount within what 16-bit indices reach.
  std::uint32_t DrawnCount() const;

  // Documents of the first version embed their images instead of linking them: they become the
  // texture (and overlay) of the document's resource manager, once, before the runtime object
  // is made.
  void ConvertLegacyTextures();

  // This level's fields (the body of its part kPart): the view part first, then its own.
  void DescribeSpriteFields(FieldVisitor& fields);

  MediaParamT<std::uint32_t> particleCount{1};
  MediaParamT<std::uint32_t> spriteSize{0};                     // the longer side at scale 1, in pixels
  UINTSclaleTo<unsigned char> transparency{0, -2.55f, 255.0f};  // percent; derived byte = alpha
  MediaParamT<std::uint32_t> blendMode{0};                      // 0 alpha blending, 1 additive
  MediaColor color;                                             // 0x00BBGGRR
  float pulseSpeed = 0;
  float pulseMin = 0, pulseMax = 1;
  float scaleMin = 1, scaleMax = 1;
  DS_ImageFileLink texture;
  DS_ImageFileLink overlayTexture;  // drawn by the layer over the sprites
  std::uint32_t storedCount = 1;    // kept for the editor; playback does not consult it
  float storedValue = 0;            // kept for the editor; playback does not consult it
  std::uint32_t frameCount = 1;     // frames side by side in the texture
  float frameRate = 0;              // frames per unit of animationTime
  bool animateFrames = false;
  std::uint32_t textureSource = 0;  // 1: the link names a library's frame package
  MediaParamT<std::uint32_t> flipVertical{0};
  MediaParamT<std::uint32_t> flipHorizontal{0};
  MediaParamT<std::uint32_t> redrawOnFrameChange{0};  // nonzero: vertices only when the texture changes frame

  // First-version documents only.
  std::vector<DocFileData> legacyImages;
  DocFileData legacyOverlay;
  std::vector<float> legacyFrameTimes;
};
