// Flows: sprites carried in one direction at one speed with a sideways wobble, handled at each
// edge of their view by a DS_BoundControl (fade and re-enter, bounce, or pause and return).
// Rain stores its fields as this part.
#pragma once

#include <emmintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/Matrix.h"
#include "base/Vector.h"
#include "objects/DS_BoundControl.h"
#include "objects/DS_ParticleSystemCtrl.h"
#include "parameters/DS_FunLightCtrl.h"
#include "parameters/MediaFloat.h"
#include "parameters/MediaParamT.h"

class DS_FlowConstructor : public ParticleSystemClass<DS_FlowConstructor> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_FlowConstructor";
  static constexpr std::int32_t kVersion = 4;
  static constexpr document::BasePart kPart{kClassName, kVersion};

  DS_FlowConstructor();
  // Copies every stored field; the copy binds its own direction observer, so its flow frame
  // matches its fields.
  DS_FlowConstructor(const DS_FlowConstructor& other);
  DS_FlowConstructor& operator=(const DS_FlowConstructor&) = delete;
  ~DS_FlowConstructor() override;

  void Describe(FieldVisitor& fields) override { DescribeFlowFields(fields); }
  void InitParticle(SpriteParticle& particle) override;
  void UpdateParticle(SpriteParticle& particle) override;
  void UpdateParticles(SpriteParticle* first, std::size_t count) override;

  // This level's fields (the body of its part kPart), then the sprite part.
  void DescribeFlowFields(FieldVisitor& fields);

  float Drift() const { return driftAmplitude.Derived(); }
  float Rate() const { return driftRate.Derived(); }

  MediaParamT<std::uint32_t> direction{0};  // degrees counter-clockwise on screen; 90 is upward
  MediaFloat<unsigned int> driftAmplitude{0, 3.0f, 0.0f};
  MediaFloat<unsigned int> driftRate{0, 0.25f, 0.0f};
  float flowSpeed = 0;                        // pixels per unit of step
  MediaParamT<std::uint32_t> orientation{0};  // 0 upright, 1 with the flow, 2 / 3 mirrored by travel
  std::array<DS_BoundControl, 4> bounds;      // top, bottom, left, right

  // Recomputed from direction and flowSpeed by the direction observer.
  base::Matrix flowRotation = base::MatrixIdentity();
  base::Vector4 flowVelocity;
  base::Vector4 flowNormal;

 protected:
  // The flow's axes for the orientation (2 and 3 are set by every step).
  void SetAxes(SpriteParticle& particle) const;

 private:
  // What every particle's step of one frame shares, taken once for a run of particles.
  // The x and y lanes of the vectors are the two axes.
  struct FlowFrame {
    __m128 wobbleFirst;   // normalX, drift
    __m128 wobbleSecond;  // drift, normalY
    __m128 velocity;      // the flow velocity
    __m128 step;
    float wobbleInterval, animationTime;
    std::uint32_t orientation;
    DS_BoundControl::Edges edges;
    ColourFrame colour;
    bool recolour;  // the colour changed this frame: every particle takes it
  };
  FlowFrame TakeFlowFrame();
  // One step for `count` particles; `recolour` gives every one its colour again.
  void Step(SpriteParticle* first, std::size_t count, bool recolour);
  // The step every particle takes: motion, axes and colour. Bit 0: an edge wants the particle
  // too; bit 1: its wobble is due. Inlined into the block loop, as is GlideFour.
  unsigned Glide(SpriteParticle& particle, const FlowFrame& frame);
  // The frame's values that GlideFour needs in all four lanes.
  struct FourLanes {
    __m128 normalX, normalY, drift, velocityX, velocityY;
    __m128 wobbleInterval, animationTime;
    __m128 left, right, top, bottom;
  };
  static FourLanes SpreadFrame(const FlowFrame& frame);
  // Glide for four neighbours at once, for a frame without a new colour: bit i for the edges
  // of p[i], bit 4 + i for its wobble.
  unsigned GlideFour(SpriteParticle* p, const FlowFrame& frame, const FourLanes& lanes);
  // The rest of a marked particle's step: its edges and then its colour again; a new wobble.
  void MeetEdges(SpriteParticle& particle, const FlowFrame& frame);
  void Wobble(SpriteParticle& particle, const FlowFrame& frame);

  void DirectionChanged(std::uint32_t degrees);
  void BindDirection();
  // What a version-2 document stored for the orientation (playback uses 1 for any nonzero
  // value); written back unchanged so a version-2 record keeps its bytes.
  std::uint32_t storedOrientationV2_ = 0;
  // A particle's colour changes only with its opacity, which only an edge changes, or with the
  // flow's colour: the colour last seen and the frame it was first seen in.
  ColourFrame colourSeen_{-1.0f, 0};
  std::uint32_t colourSeenFrame_ = 0;
  DS_FunLightCtrl<std::uint32_t, DS_FlowConstructor> directionObserver_;
};
