// Flows: the flow frame, placing and moving the particles, and the stored fields.
#include "objects/DS_FlowConstructor.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "base/FloatPair.h"
#include "objects/SlantAxis.h"
#include "objects/SpriteRandom.h"
#include "parameters/ParamFields.h"

using parameters::Assign;
using parameters::DescribeParam;

using base::LoadPair;
using base::StorePair;

DS_FlowConstructor::DS_FlowConstructor() : directionObserver_(this, &DS_FlowConstructor::DirectionChanged) {
  BindDirection();
}

DS_FlowConstructor::DS_FlowConstructor(const DS_FlowConstructor& other)
    : ParticleSystemClass<DS_FlowConstructor>(other),
      direction(other.direction),
      driftAmplitude(other.driftAmplitude),
      driftRate(other.driftRate),
      flowSpeed(other.flowSpeed),
      orientation(other.orientation),
      bounds(other.bounds),
      storedOrientationV2_(other.storedOrientationV2_),
      directionObserver_(this, &DS_FlowConstructor::DirectionChanged) {
  BindDirection();
}

DS_FlowConstructor::~DS_FlowConstructor() = default;

void DS_FlowConstructor::BindDirection() {
  for (std::int32_t i = 0; i < 4; ++i) bounds[static_cast<std::size_t>(i)].edgeIndex = i;
  directionObserver_.Attach(&direction);
  directionObserver_.OnParamChanged(nullptr);
}

void DS_FlowConstructor::DirectionChanged(std::uint32_t degrees) {
  flowRotation = base::MatrixRotationZ(sprites::DegreesToRadians(360.0f - static_cast<float>(degrees)));
  flowVelocity = base::Transform({flowSpeed, 0, 0, 1}, flowRotation);
  flowNormal = base::Transform({0, 1, 0, 1}, flowRotation);
}

void DS_FlowConstructor::SetAxes(SpriteParticle& particle) const {
  switch (orientation.Value()) {
    case 0:
      particle.right = {1, 0, 0};
      particle.up = {0, 1, 0};
      break;
    case 1:
      particle.right = base::TransformCoord({1, 0, 0}, flowRotation);
      particle.up = base::TransformCoord({0, 1, 0}, flowRotation);
      break;
    default:
      break;
  }
}

void DS_FlowConstructor::InitParticle(SpriteParticle& particle) {
  particle.factors = {1, 1, 0};
  particle.velocity.x = 0;
  particle.velocity.y = 0;
  particle.velocity.z = sprites::RandomIn(-1, 1);  // the wobble
  particle.position = RandomPointInView();
  SetSize(particle);
  UpdateColour(particle);
  SetAxes(particle);
}

// A particle stepped alone may have had its opacity set by its caller: it takes its colour.
void DS_FlowConstructor::UpdateParticle(SpriteParticle& particle) {
  Step(&particle, 1, true);
}

// Two passes over each block of particles. The first moves every particle without a branch on
// its own state and marks the few that an edge or a new wobble wants; the second attends to
// the marked ones in order. Branching per particle on its edge state and wobble timer cost
// more than all the rest of the step: which particles they pick is unpredictable.
void DS_FlowConstructor::UpdateParticles(SpriteParticle* first, std::size_t count) {
  Step(first, count, false);
}

void DS_FlowConstructor::Step(SpriteParticle* first, std::size_t count, bool recolour) {
  FlowFrame frame = TakeFlowFrame();
  frame.recolour |= recolour;
  // A new colour is rare: those frames take the one-by-one path, which sets it.
  const bool fourAtATime = !frame.recolour;
  const FourLanes lanes = SpreadFrame(frame);
  constexpr std::size_t kBlock = 64;
  for (std::size_t start = 0; start < count; start += kBlock) {
    SpriteParticle* block = first + start;
    const std::size_t n = std::min(kBlock, count - start);
    // Bit i: the edges want block[i]; its wobble is due.
    std::uint64_t edgeMarks = 0, wobbleMarks = 0;
    std::size_t i = 0;
    for (; fourAtATime && i + 4 <= n; i += 4) {
      const unsigned marks = GlideFour(block + i, frame, lanes);
      edgeMarks |= std::uint64_t{marks & 0xFu} << i;
      wobbleMarks |= std::uint64_t{marks >> 4} << i;
    }
    for (; i < n; ++i) {
      const unsigned marks = Glide(block[i], frame);
      edgeMarks |= std::uint64_t{marks & 1u} << i;
      wobbleMarks |= std::uint64_t{marks >> 1} << i;
    }
    // The random draws of the second pass come in particle order, as in a step one by one.
    for (std::uint64_t marked = edgeMarks | wobbleMarks; marked != 0; marked &= marked - 1) {
      const int index = std::countr_zero(marked);
      const std::uint64_t bit = std::uint64_t{1} << index;
      if (edgeMarks & bit) MeetEdges(block[index], frame);
      if (wobbleMarks & bit) Wobble(block[index], frame);
    }
  }
}

DS_FlowConstructor::FlowFrame DS_FlowConstructor::TakeFlowFrame() {
  const float drift = Drift();
  FlowFrame frame;
  frame.wobbleFirst = _mm_setr_ps(flowNormal.x, drift, 0, 0);
  frame.wobbleSecond = _mm_setr_ps(drift, flowNormal.y, 0, 0);
  frame.velocity = _mm_setr_ps(flowVelocity.x, flowVelocity.y, 0, 0);
  frame.step = _mm_set1_ps(step);
  frame.wobbleInterval = 1 / Rate();
  frame.animationTime = animationTime;
  frame.orientation = orientation.Value();
  frame.edges = FrameEdges();
  frame.colour = TakeColourFrame();
  // The frame's particles come in several runs: each run of the frame that saw the change
  // recolours.
  if (!(frame.colour == colourSeen_)) {
    colourSeen_ = frame.colour;
    colourSeenFrame_ = frameNumber;
  }
  frame.recolour = colourSeenFrame_ == frameNumber;
  return frame;
}

namespace {

// The two floats at `a` and the two at `b` in one register: a0 a1 b0 b1.
__m128 LoadTwoPairs(const float* a, const float* b) {
  return _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(a)),
                      reinterpret_cast<const __m64*>(b));
}

// The first floats of four pairs, and their second floats.
void SplitPairs(__m128 pairs01, __m128 pairs23, __m128& first, __m128& second) {
  first = _mm_shuffle_ps(pairs01, pairs23, _MM_SHUFFLE(2, 0, 2, 0));
  second = _mm_shuffle_ps(pairs01, pairs23, _MM_SHUFFLE(3, 1, 3, 1));
}

// Lane `index` of v in the first lane of an otherwise zero register.
template <int kIndex>
__m128 LaneAlone(__m128 v) {
  const __m128 moved = kIndex == 0 ? v : _mm_shuffle_ps(v, v, _MM_SHUFFLE(kIndex, kIndex, kIndex, kIndex));
  return _mm_move_ss(_mm_setzero_ps(), moved);
}

// The axes of a sprite mirrored by travel: right x y z with up x from the first, up y z from the
// low half of the second; two stores.
void StoreAxes(SpriteParticle& particle, __m128 rightAndUpX, __m128 upYZ) {
  static_assert(offsetof(SpriteParticle, up) == offsetof(SpriteParticle, right) + 12);
  _mm_storeu_ps(&particle.right.x, rightAndUpX);
  StorePair(&particle.up.y, upYZ);
}

// Per lane: -1 where v is negative (not for -0 or NaN), else 1.
__m128 TravelSigns(__m128 v) {
  return _mm_or_ps(_mm_set1_ps(1.0f), _mm_and_ps(_mm_cmplt_ps(v, _mm_setzero_ps()), _mm_set1_ps(-0.0f)));
}

}  // namespace

[[gnu::always_inline]] inline unsigned DS_FlowConstructor::Glide(SpriteParticle& particle,
                                                                 const FlowFrame& frame) {
  // ex = (normalX d drift + velocityX factorX) scale and ey = (velocityY factorY + drift d
  // normalY) scale, both at once and with the scalar roundings: (normalX d) drift in the x lane,
  // (drift d) normalY in the y lane.
  const __m128 d = _mm_set1_ps(particle.velocity.z);
  const __m128 wobble = _mm_mul_ps(_mm_mul_ps(frame.wobbleFirst, d), frame.wobbleSecond);
  const __m128 carried = _mm_mul_ps(frame.velocity, LoadPair(&particle.factors.x));
  const __m128 e = _mm_mul_ps(_mm_add_ps(wobble, carried), _mm_set1_ps(particle.scale));
  // A frozen particle keeps its place: the old position is selected, not added to.
  const __m128 position = LoadPair(&particle.position.x);
  const __m128 moved = _mm_add_ps(position, _mm_mul_ps(frame.step, e));
  const __m128 frozen = _mm_castsi128_ps(_mm_set1_epi32(-static_cast<std::int32_t>(particle.frozen)));
  StorePair(&particle.position.x, _mm_or_ps(_mm_and_ps(frozen, position), _mm_andnot_ps(frozen, moved)));

  // Mirrored by travel in x (2) or in y (3).
  if (frame.orientation == 2) {
    StoreAxes(particle, LaneAlone<0>(TravelSigns(e)), _mm_set_ss(1.0f));  // right (sign 0 0), up (0 1 0)
  } else if (frame.orientation == 3) {
    StoreAxes(particle, _mm_set_ss(1.0f), LaneAlone<1>(TravelSigns(e)));  // right (1 0 0), up (0 sign 0)
  }
  // With the opacity before any edge's fade; a particle an edge takes gets it again after.
  if (frame.recolour) particle.colour = ColourFor(frame.colour, particle.opacity);

  // Most particles are well inside the view, where no edge has anything to do, and their
  // wobble is not due.
  const bool atEdge = particle.edge != -1;
  const bool touches = DS_BoundControl::TouchesAny(particle, frame.edges);
  const bool wobbleDue = frame.wobbleInterval < frame.animationTime - particle.timer;
  return static_cast<unsigned>(atEdge | touches) | static_cast<unsigned>(wobbleDue) << 1;
}

DS_FlowConstructor::FourLanes DS_FlowConstructor::SpreadFrame(const FlowFrame& frame) {
  FourLanes lanes;
  lanes.normalX = _mm_shuffle_ps(frame.wobbleFirst, frame.wobbleFirst, _MM_SHUFFLE(0, 0, 0, 0));
  lanes.drift = _mm_shuffle_ps(frame.wobbleFirst, frame.wobbleFirst, _MM_SHUFFLE(1, 1, 1, 1));
  lanes.normalY = _mm_shuffle_ps(frame.wobbleSecond, frame.wobbleSecond, _MM_SHUFFLE(1, 1, 1, 1));
  lanes.velocityX = _mm_shuffle_ps(frame.velocity, frame.velocity, _MM_SHUFFLE(0, 0, 0, 0));
  lanes.velocityY = _mm_shuffle_ps(frame.velocity, frame.velocity, _MM_SHUFFLE(1, 1, 1, 1));
  lanes.wobbleInterval = _mm_set1_ps(frame.wobbleInterval);
  lanes.animationTime = _mm_set1_ps(frame.animationTime);
  lanes.left = _mm_set1_ps(frame.edges.left);
  lanes.right = _mm_set1_ps(frame.edges.right);
  lanes.top = _mm_set1_ps(frame.edges.top);
  lanes.bottom = _mm_set1_ps(frame.edges.bottom);
  return lanes;
}

// Glide for four particles at once: every lane does the one-by-one arithmetic.
[[gnu::always_inline]] inline unsigned DS_FlowConstructor::GlideFour(SpriteParticle* p,
                                                                     const FlowFrame& frame,
                                                                     const FourLanes& lanes) {
  __m128 x, y, factorX, factorY, d, scale, halfWidth, halfHeight;
  SplitPairs(LoadTwoPairs(&p[0].position.x, &p[1].position.x),
             LoadTwoPairs(&p[2].position.x, &p[3].position.x), x, y);
  SplitPairs(LoadTwoPairs(&p[0].factors.x, &p[1].factors.x), LoadTwoPairs(&p[2].factors.x, &p[3].factors.x),
             factorX, factorY);
  static_assert(offsetof(SpriteParticle, scale) == offsetof(SpriteParticle, velocity) + 12);
  SplitPairs(LoadTwoPairs(&p[0].velocity.z, &p[1].velocity.z),
             LoadTwoPairs(&p[2].velocity.z, &p[3].velocity.z), d, scale);
  SplitPairs(LoadTwoPairs(&p[0].halfWidth, &p[1].halfWidth), LoadTwoPairs(&p[2].halfWidth, &p[3].halfWidth),
             halfWidth, halfHeight);
  const __m128 timer = _mm_setr_ps(p[0].timer, p[1].timer, p[2].timer, p[3].timer);

  // The four state bytes as one word: the edge in the low byte, frozen in the third.
  static_assert(offsetof(SpriteParticle, frozen) == offsetof(SpriteParticle, edge) + 2 &&
                offsetof(SpriteParticle, unused) == offsetof(SpriteParticle, edge) + 3);
  const auto word = [](const SpriteParticle& particle) {
    std::int32_t bytes;
    std::memcpy(&bytes, &particle.edge, sizeof bytes);
    return bytes;
  };
  const __m128i state = _mm_setr_epi32(word(p[0]), word(p[1]), word(p[2]), word(p[3]));
  const __m128 edgeFree =
      _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(state, _mm_set1_epi32(0xFF)), _mm_set1_epi32(0xFF)));
  const __m128 moving =
      _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(state, _mm_set1_epi32(0xFF0000)), _mm_setzero_si128()));

  // As in Glide: ex = ((normalX d) drift + velocityX factorX) scale, ey = ((drift d) normalY +
  // velocityY factorY) scale.
  const __m128 ex = _mm_mul_ps(
      _mm_add_ps(_mm_mul_ps(_mm_mul_ps(lanes.normalX, d), lanes.drift), _mm_mul_ps(lanes.velocityX, factorX)),
      scale);
  const __m128 ey = _mm_mul_ps(
      _mm_add_ps(_mm_mul_ps(_mm_mul_ps(lanes.drift, d), lanes.normalY), _mm_mul_ps(lanes.velocityY, factorY)),
      scale);
  // A frozen lane keeps its old value.
  x = _mm_or_ps(_mm_and_ps(moving, _mm_add_ps(x, _mm_mul_ps(frame.step, ex))), _mm_andnot_ps(moving, x));
  y = _mm_or_ps(_mm_and_ps(moving, _mm_add_ps(y, _mm_mul_ps(frame.step, ey))), _mm_andnot_ps(moving, y));
  const __m128 xy01 = _mm_unpacklo_ps(x, y), xy23 = _mm_unpackhi_ps(x, y);
  _mm_storel_pi(reinterpret_cast<__m64*>(&p[0].position.x), xy01);
  _mm_storeh_pi(reinterpret_cast<__m64*>(&p[1].position.x), xy01);
  _mm_storel_pi(reinterpret_cast<__m64*>(&p[2].position.x), xy23);
  _mm_storeh_pi(reinterpret_cast<__m64*>(&p[3].position.x), xy23);

  if (frame.orientation == 2) {
    const __m128 signs = TravelSigns(ex), up = _mm_set_ss(1.0f);
    StoreAxes(p[0], LaneAlone<0>(signs), up);
    StoreAxes(p[1], LaneAlone<1>(signs), up);
    StoreAxes(p[2], LaneAlone<2>(signs), up);
    StoreAxes(p[3], LaneAlone<3>(signs), up);
  } else if (frame.orientation == 3) {
    const __m128 signs = TravelSigns(ey), right = _mm_set_ss(1.0f);
    StoreAxes(p[0], right, LaneAlone<0>(signs));
    StoreAxes(p[1], right, LaneAlone<1>(signs));
    StoreAxes(p[2], right, LaneAlone<2>(signs));
    StoreAxes(p[3], right, LaneAlone<3>(signs));
  }

  // TouchesAny for each lane, then the wobble timer.
  const __m128 touches = _mm_or_ps(_mm_or_ps(_mm_cmpgt_ps(lanes.top, _mm_sub_ps(y, halfHeight)),
                                             _mm_cmpgt_ps(lanes.left, _mm_sub_ps(x, halfWidth))),
                                   _mm_or_ps(_mm_cmpgt_ps(_mm_add_ps(y, halfHeight), lanes.bottom),
                                             _mm_cmpgt_ps(_mm_add_ps(x, halfWidth), lanes.right)));
  const __m128 wobbleDue = _mm_cmplt_ps(lanes.wobbleInterval, _mm_sub_ps(lanes.animationTime, timer));
  const int atEdge = ~_mm_movemask_ps(edgeFree) & 0xF;
  return static_cast<unsigned>(atEdge | _mm_movemask_ps(touches) | _mm_movemask_ps(wobbleDue) << 4);
}

void DS_FlowConstructor::MeetEdges(SpriteParticle& particle, const FlowFrame& frame) {
  const std::int8_t edge = particle.edge;
  if (edge >= 0 && edge < 4) {
    // Only the edge that took the particle acts on it until it lets go.
    bounds[static_cast<std::size_t>(edge)].HandleEdge(particle, frame.edges, *this);
  } else {
    for (const DS_BoundControl& bound : bounds) {
      if (bound.HandleEdge(particle, frame.edges, *this)) break;
    }
  }
  particle.colour = ColourFor(frame.colour, particle.opacity);
}

// A new wobble now and then; a rate of 0 keeps it.
void DS_FlowConstructor::Wobble(SpriteParticle& particle, const FlowFrame& frame) {
  particle.timer = frame.animationTime;
  if (sprites::Coin()) particle.velocity.z = sprites::RandomIn(-1, 1);
}

void DS_FlowConstructor::DescribeFlowFields(FieldVisitor& fields) {
  DescribeWithSpritePart(fields, [&] {
    const std::int32_t version = fields.Version();
    DescribeParam(fields, "direction", direction, Assign::Direct);
    DescribeParam(fields, "driftAmplitude", driftAmplitude, Assign::Direct);
    DescribeParam(fields, "driftRate", driftRate, Assign::Direct);
    fields.Float("flowSpeed", flowSpeed);
    if (version == 2) {
      // A yes/no then: any nonzero value means "with the flow".
      std::uint32_t stored =
          orientation.Value() == 0 ? 0 : (storedOrientationV2_ != 0 ? storedOrientationV2_ : 1);
      fields.ULong("orientation", stored);
      if (fields.Reading()) {
        storedOrientationV2_ = stored;
        orientation.SetValueQuietly(stored != 0 ? 1 : 0);
      }
    } else if (version >= 3) {
      parameters::DescribeULongParam(fields, "orientation", orientation, Assign::Direct);
    }
    if (version >= 4) {
      static constexpr const char* kNames[4] = {"top", "bottom", "left", "right"};
      fields.BeginGroup("bounds");
      for (std::size_t i = 0; i < bounds.size(); ++i) {
        fields.BeginGroup(kNames[i]);
        document::DescribeRecord(fields, bounds[i]);
        fields.EndGroup();
      }
      fields.EndGroup();
    }
  });
}
