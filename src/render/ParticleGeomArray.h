// The particles of a sprite particle system and the sprite quads that show them: the list
// grows with the owner's particleCount, and every frame the first particleCount particles are
// written as quads with their strip frame and flips.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "parameters/DS_FunLightCtrl.h"
#include "render/DS_SpriteArrayT.h"
#include "render/PCT.h"
#include "render/SpriteParticle.h"

class DS_BaseSpriteProp;

class ParticleGeomArray : public DS_SpriteArrayT<DX_V::PCT> {
 public:
  // The owner is the constructor clone that the runtime object owns; it outlives this array.
  explicit ParticleGeomArray(DS_BaseSpriteProp& owner);
  ~ParticleGeomArray() override;

  // Binds the count observer to the owner's particleCount; binding sizes the array at once.
  void AttachCount();
  // New buffers for min(count, kMaxSprites) sprites and new particles up to that number; the
  // list never shrinks. A count of 0 changes nothing.
  void ResizeParticles(std::uint32_t count);
  // Writes the first DrawnCount() particles under one lock.
  void BuildVertices();
  // One frame: moves every particle and, when `build`, writes the drawn ones under one lock.
  // Quads are written a chunk at a time right after their particles moved, while those are
  // still in cache; only a family whose frame choice draws random numbers moves them all first
  // (the strip frame is then chosen after every particle, as the random sequence requires).
  void MoveParticles(bool build);

  DS_BaseSpriteProp& Owner() const { return *owner_; }

  // What every quad of one build shares: the strip frame's u range and the flips.
  struct QuadStyle {
    bool strip = false;  // u from the strip frame instead of the particle's range
    float uStart = 0, uEnd = 1;
    bool flipVertical = false, flipHorizontal = false;
  };

  std::vector<SpriteParticle> particles;  // in creation order
  float lastFrameTime = 0;                // animationTime of the last strip advance
  unsigned frameIndex = 0;                // current strip frame
  float textureAspect = 1;                // of the whole picture, for new particles

 private:
  // Moves on to the next strip frame when the frame rate says so (at most once per build).
  QuadStyle AdvanceStrip();
  static void WriteQuads(const SpriteParticle* first, std::size_t count, const QuadStyle& style,
                         DX_V::PCT* vertex);

  DS_BaseSpriteProp* owner_;
  DS_FunLightCtrl<std::uint32_t, ParticleGeomArray> countObserver_;
};
