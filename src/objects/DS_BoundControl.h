// What a flow does at one edge of its view: fade out and re-enter from the opposite edge
// (mode 0), bounce (mode 1), or stop just outside, pause and come back (mode 2). Stored inside
// the flow as a record of its own.
#pragma once

#include <cstdint>
#include <string_view>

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
    const float x = p.position.x, y = p.position.y;
    return e.top > y - p.halfHeight || e.bottom < y + p.halfHeight || e.left > x - p.halfWidth ||
           e.right < x + p.halfWidth;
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
