// What a flow does at one edge of its view: fade out and re-enter from the opposite edge
// (mode 0), bounce (mode 1), or stop just outside, pause and come back (mode 2). Stored inside
// the flow as a record of its own.
#pragma once

#include <xmmintrin.h>

#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/FloatPair.h"
#include "document/DescribedItem.h"
#include "objects/DS_ViewObjCtrl.h"
#include "parameters/MediaParamT.h"
#include "render/SpriteParticle.h"

class DS_BoundControl : public DescribedClass<DS_BoundControl> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_BoundControl";
  static constexpr std::int32_t kVersion = 1;

  enum Edge : std::int32_t { kTop = 0, kBottom = 1, kLeft = 2, kRight = 3 };

  // The view edges in picture pixels, taken once per frame.
  using Edges = DS_ViewObjCtrl::ViewEdges;

  void Describe(FieldVisitor& fields) override;

  // True when the sprite lies entirely beyond this edge.
  bool Outside(const SpriteParticle& particle, const Edges& edges) const;
  // True when the sprite touches or crosses this edge.
  bool Touches(const SpriteParticle& particle, const Edges& edges) const;
  // True when the sprite touches or crosses any of the four edges. A sprite lying beyond an
  // edge also touches it, so an edge can take only a particle for which this holds.
  static bool TouchesAny(const SpriteParticle& p, const Edges& e) {
    // One comparison of four lanes, as every particle of a flow asks it every frame:
    // (top, left, y + hh, x + hw) > (y - hh, x - hw, bottom, right).
    __m128 edges;
    static_assert(sizeof(Edges) == sizeof edges);
    std::memcpy(&edges, &e, sizeof edges);  // left, right, top, bottom
    const __m128 position = base::LoadPair(&p.position.x);
    const __m128 half = base::LoadPair(&p.halfWidth);
    const __m128 yx = _mm_shuffle_ps(position, position, _MM_SHUFFLE(0, 1, 0, 1));
    const __m128 minusPlus = _mm_xor_ps(_mm_shuffle_ps(half, half, _MM_SHUFFLE(0, 1, 0, 1)),
                                        _mm_setr_ps(-0.0f, -0.0f, 0.0f, 0.0f));
    const __m128 sides = _mm_add_ps(yx, minusPlus);  // y - hh, x - hw, y + hh, x + hw
    const __m128 greater = _mm_shuffle_ps(edges, sides, _MM_SHUFFLE(3, 2, 0, 2));
    const __m128 less = _mm_shuffle_ps(sides, edges, _MM_SHUFFLE(1, 3, 1, 0));
    return _mm_movemask_ps(_mm_cmpgt_ps(greater, less)) != 0;
  }

  // One frame of this edge for a particle; true when the edge took the particle (the later
  // edges are then not asked). `factor` is the particle's x factor for left and right, its y
  // factor for top and bottom.
  bool HandleEdge(SpriteParticle& particle, const Edges& edges, const DS_ViewObjCtrl& clock) const;

  std::int32_t edgeIndex = -1;  // set by the owning flow
  MediaParamT<std::uint32_t> mode{0};
  MediaParamT<std::uint32_t> fadeOutTime{0};  // milliseconds of animation time; 0 at once
  MediaParamT<std::uint32_t> fadeInTime{0};
  MediaParamT<std::uint32_t> pauseMin{0};  // milliseconds
  MediaParamT<std::uint32_t> pauseMax{0};

 private:
  bool Horizontal() const { return edgeIndex == kLeft || edgeIndex == kRight; }
  float& Factor(SpriteParticle& particle) const;
  bool Start(SpriteParticle& particle, const Edges& edges, const DS_ViewObjCtrl& clock) const;
  void Continue(SpriteParticle& particle, const Edges& edges, const DS_ViewObjCtrl& clock) const;
  void ReEnter(SpriteParticle& particle, const Edges& edges) const;
  void StartPause(SpriteParticle& particle, const DS_ViewObjCtrl& clock) const;
};
