// Growing the particle list and writing the sprite quads.
#include "render/ParticleGeomArray.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "objects/DS_BaseSpriteProp.h"

// The quad writer loads each vector with the float after it.
static_assert(offsetof(SpriteParticle, position) + 16 <= sizeof(SpriteParticle));
static_assert(offsetof(SpriteParticle, right) + 16 <= sizeof(SpriteParticle));
static_assert(offsetof(SpriteParticle, up) + 16 <= sizeof(SpriteParticle));
static_assert(offsetof(SpriteParticle, halfHeight) == offsetof(SpriteParticle, halfWidth) + 4 &&
              offsetof(SpriteParticle, colour) == offsetof(SpriteParticle, halfWidth) + 8 &&
              offsetof(SpriteParticle, uRange) == offsetof(SpriteParticle, halfWidth) + 12);
static_assert(offsetof(SpriteParticle, vRange) == offsetof(SpriteParticle, uRange) + 8);
static_assert(sizeof(DX_V::PCT) == 6 * sizeof(float));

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
  WriteQuads(particles.data(), n, AdvanceStrip(), vertex);
  Unlock();
}

void ParticleGeomArray::MoveParticles(bool build) {
  DS_BaseSpriteProp& owner = *owner_;
  const std::uint32_t n = owner.DrawnCount();
  DX_V::PCT* vertex = nullptr;
  if (build && vertexCount == 4 * n && n != 0 && !owner.ChoosesFramesAtRandom()) vertex = Lock();
  if (!vertex) {
    owner.UpdateParticles(particles.data(), particles.size());
    if (build) BuildVertices();
    return;
  }
  // The strip depends on the clock alone and draws no random numbers: it can go first.
  const QuadStyle style = AdvanceStrip();
  constexpr std::size_t kChunk = 64;
  for (std::size_t first = 0; first < particles.size(); first += kChunk) {
    const std::size_t count = std::min(kChunk, particles.size() - first);
    owner.UpdateParticles(particles.data() + first, count);
    if (first < n)
      WriteQuads(particles.data() + first, std::min<std::size_t>(count, n - first), style,
                 vertex + 4 * first);
  }
  Unlock();
}

ParticleGeomArray::QuadStyle ParticleGeomArray::AdvanceStrip() {
  const DS_BaseSpriteProp& owner = *owner_;
  QuadStyle style;
  style.flipVertical = owner.flipVertical.Value() != 0;
  style.flipHorizontal = owner.flipHorizontal.Value() != 0;
  // Every sprite shows the same strip frame.
  if (owner.animateFrames) {
    const float time = owner.animationTime;
    if (1.0f / owner.frameRate < time - lastFrameTime) {
      frameIndex = owner_->NextFrame(frameIndex);
      lastFrameTime = time;
    } else if (lastFrameTime > time) {
      lastFrameTime = 0;
    }
    const float frames = static_cast<float>(owner.FrameCount());
    style.strip = true;
    style.uStart = static_cast<float>(frameIndex) / frames;
    style.uEnd = static_cast<float>(frameIndex + 1) / frames;
  }
  return style;
}

namespace {

// One quad writer per combination of the build's choices, so that the loop has no branch on
// them: u from the strip or from the particle, and each flip.
template <bool kStrip, bool kFlipU, bool kFlipV>
void WriteQuadsAs(const SpriteParticle* first, std::size_t count, __m128 stripU, float* out) {
  for (const SpriteParticle* p = first; p != first + count; ++p, out += 24) {
    // Each vector load reads the float after its vector too (the field after it); the corners'
    // fourth lane is replaced by the colour.
    const __m128 position = _mm_loadu_ps(&p->position.x);
    const __m128 right = _mm_loadu_ps(&p->right.x);
    const __m128 up = _mm_loadu_ps(&p->up.x);
    const __m128 size = _mm_loadu_ps(&p->halfWidth);   // halfWidth, halfHeight, colour, uRange.x
    const __m128 ranges = _mm_loadu_ps(&p->uRange.x);  // uStart, uEnd, vStart, vEnd
    const __m128 halfWidth = _mm_shuffle_ps(size, size, _MM_SHUFFLE(0, 0, 0, 0));
    const __m128 halfHeight = _mm_shuffle_ps(size, size, _MM_SHUFFLE(1, 1, 1, 1));
    const __m128 colour = _mm_shuffle_ps(size, size, _MM_SHUFFLE(2, 2, 2, 2));
    // The same sums as in scalar: k = position - right hw - up hh, a = right 2hw, b = up 2hh.
    const __m128 k =
        _mm_sub_ps(_mm_sub_ps(position, _mm_mul_ps(right, halfWidth)), _mm_mul_ps(up, halfHeight));
    const __m128 a = _mm_mul_ps(right, _mm_add_ps(halfWidth, halfWidth));
    const __m128 b = _mm_mul_ps(up, _mm_add_ps(halfHeight, halfHeight));
    const __m128 ka = _mm_add_ps(k, a);
    const __m128 c0 = _mm_add_ps(k, b);
    const __m128 c1 = k;
    const __m128 c2 = _mm_add_ps(ka, b);
    const __m128 c3 = ka;

    // (u first, u first, u second, u second) and (v of the bottom, v of the top) twice.
    const __m128 u =
        kStrip ? stripU
               : _mm_shuffle_ps(ranges, ranges, kFlipU ? _MM_SHUFFLE(0, 0, 1, 1) : _MM_SHUFFLE(1, 1, 0, 0));
    const __m128 v =
        _mm_shuffle_ps(ranges, ranges, kFlipV ? _MM_SHUFFLE(3, 2, 3, 2) : _MM_SHUFFLE(2, 3, 2, 3));
    const __m128 uv01 = _mm_unpacklo_ps(u, v);  // u0 v0 u1 v1
    const __m128 uv23 = _mm_unpackhi_ps(u, v);  // u2 v2 u3 v3

    // x y z colour | u v x y | z colour u v, twice.
    const __m128 zc0 = _mm_unpackhi_ps(c0, colour);  // z0 colour
    const __m128 zc1 = _mm_unpackhi_ps(c1, colour);
    const __m128 zc2 = _mm_unpackhi_ps(c2, colour);
    const __m128 zc3 = _mm_unpackhi_ps(c3, colour);
    _mm_storeu_ps(out + 0, _mm_shuffle_ps(c0, zc0, _MM_SHUFFLE(1, 0, 1, 0)));
    _mm_storeu_ps(out + 4, _mm_movelh_ps(uv01, c1));
    _mm_storeu_ps(out + 8, _mm_shuffle_ps(zc1, uv01, _MM_SHUFFLE(3, 2, 1, 0)));
    _mm_storeu_ps(out + 12, _mm_shuffle_ps(c2, zc2, _MM_SHUFFLE(1, 0, 1, 0)));
    _mm_storeu_ps(out + 16, _mm_movelh_ps(uv23, c3));
    _mm_storeu_ps(out + 20, _mm_shuffle_ps(zc3, uv23, _MM_SHUFFLE(3, 2, 1, 0)));
  }
}

using QuadWriter = void (*)(const SpriteParticle*, std::size_t, __m128, float*);

template <bool kStrip>
QuadWriter ChooseWriter(bool flipU, bool flipV) {
  if (flipU) return flipV ? WriteQuadsAs<kStrip, true, true> : WriteQuadsAs<kStrip, true, false>;
  return flipV ? WriteQuadsAs<kStrip, false, true> : WriteQuadsAs<kStrip, false, false>;
}

}  // namespace

// Four vertices a sprite, 96 bytes, written as six 16-byte stores: scalar stores of the 24
// fields would bound the whole frame. Every lane computes what the scalar sums compute.
void ParticleGeomArray::WriteQuads(const SpriteParticle* first, std::size_t count, const QuadStyle& style,
                                   DX_V::PCT* vertex) {
  const float uFirst = style.flipHorizontal ? style.uEnd : style.uStart;
  const float uSecond = style.flipHorizontal ? style.uStart : style.uEnd;
  const __m128 stripU = _mm_setr_ps(uFirst, uFirst, uSecond, uSecond);
  const QuadWriter write = style.strip ? ChooseWriter<true>(style.flipHorizontal, style.flipVertical)
                                       : ChooseWriter<false>(style.flipHorizontal, style.flipVertical);
  write(first, count, stripU, reinterpret_cast<float*>(vertex));
}
