// Growing the particle list and writing the sprite quads.
#include "render/ParticleGeomArray.h"

#include <algorithm>
#include <utility>

#include "objects/DS_BaseSpriteProp.h"

ParticleGeomArray::ParticleGeomArray(DS_BaseSpriteProp& owner)
    : owner_(&owner), countObserver_(this, &ParticleGeomArray::ResizeParticles) {}

ParticleGeomArray::~ParticleGeomArray() = default;

void ParticleGeomArray::AttachCount() {
  countObserver_.Attach(&owner_->particleCount);
  countObserver_.OnParamChanged(nullptr);
}

void ParticleGeomArray::ResizeParticles(std::uint32_t count) {
  if (count == 0) return;
  const std::uint32_t n = std::min(count, kMaxSprites);
  ResizeSprites(n);
  particles.reserve(n);
  while (particles.size() < n) {
    particles.push_back(owner_->DefaultParticle(textureAspect));
    SpriteParticle& particle = particles.back();
    owner_->StartPulse(particle);
    owner_->InitParticle(particle);
  }
  // A new buffer's contents are undefined: an object that redraws only on frame changes
  // would otherwise show them until its texture changes frame.
  if (owner_->redrawOnFrameChange.Value() != 0) BuildVertices();
}

void ParticleGeomArray::BuildVertices() {
  const std::uint32_t n = owner_->DrawnCount();
  if (vertexCount != 4 * n || n == 0) return;
  DX_V::PCT* vertex = Lock();
  if (!vertex) return;
  const DS_BaseSpriteProp& owner = *owner_;
  const bool flipVertical = owner.flipVertical.Value() != 0;
  const bool flipHorizontal = owner.flipHorizontal.Value() != 0;

  // Every sprite shows the same strip frame, advanced at most once per build.
  float stripStart = 0, stripEnd = 1;
  if (owner.animateFrames) {
    const float time = owner.animationTime;
    if (1.0f / owner.frameRate < time - lastFrameTime) {
      frameIndex = owner_->NextFrame(frameIndex);
      lastFrameTime = time;
    } else if (lastFrameTime > time) {
      lastFrameTime = 0;
    }
    const float frames = static_cast<float>(owner.FrameCount());
    stripStart = static_cast<float>(frameIndex) / frames;
    stripEnd = static_cast<float>(frameIndex + 1) / frames;
  }

  for (std::uint32_t i = 0; i < n; ++i) {
    const SpriteParticle& p = particles[i];
    const base::Vector3 a = p.right * (2 * p.halfWidth);
    const base::Vector3 b = p.up * (2 * p.halfHeight);
    const base::Vector3 k = p.position - p.right * p.halfWidth - p.up * p.halfHeight;
    float vStart = p.vRange.x, vEnd = p.vRange.y;
    if (flipVertical) std::swap(vStart, vEnd);
    float uStart = p.uRange.x, uEnd = p.uRange.y;
    if (owner.animateFrames) {
      uStart = stripStart;
      uEnd = stripEnd;
    }
    if (flipHorizontal) std::swap(uStart, uEnd);
    const base::Vector3 corners[4] = {k + b, k, k + a + b, k + a};
    const float us[4] = {uStart, uStart, uEnd, uEnd};
    const float vs[4] = {vEnd, vStart, vEnd, vStart};
    for (int c = 0; c < 4; ++c) {
      *vertex++ = {corners[c].x, corners[c].y, corners[c].z, p.colour, us[c], vs[c]};
    }
  }
  Unlock();
}
