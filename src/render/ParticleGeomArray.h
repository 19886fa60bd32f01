// The particles of a sprite particle system and the sprite quads that show them: the list
// grows with the owner's particleCount, and every frame the first particleCount particles are
// written as quads with their strip frame and flips.
#pragma once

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

  DS_BaseSpriteProp& Owner() const { return *owner_; }

  std::vector<SpriteParticle> particles;  // in creation order
  float lastFrameTime = 0;                // animationTime of the last strip advance
  unsigned frameIndex = 0;                // current strip frame
  float textureAspect = 1;                // of the whole picture, for new particles

 private:
  DS_BaseSpriteProp* owner_;
  DS_FunLightCtrl<std::uint32_t, ParticleGeomArray> countObserver_;
};
