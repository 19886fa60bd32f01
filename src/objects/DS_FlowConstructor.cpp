// Flows: the flow frame, placing and moving the particles, and the stored fields.
#include "objects/DS_FlowConstructor.h"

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

void DS_FlowConstructor::UpdateParticle(SpriteParticle& particle) {
  Move(particle, TakeFlowFrame());
}

void DS_FlowConstructor::UpdateParticles(SpriteParticle* first, std::size_t count) {
  const FlowFrame frame = TakeFlowFrame();
  for (SpriteParticle* particle = first; particle != first + count; ++particle) Move(*particle, frame);
}

DS_FlowConstructor::FlowFrame DS_FlowConstructor::TakeFlowFrame() const {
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
  return frame;
}

void DS_FlowConstructor::Move(SpriteParticle& particle, const FlowFrame& frame) {
  // ex = (normalX d drift + velocityX factorX) scale and ey = (velocityY factorY + drift d
  // normalY) scale, both at once and with the scalar roundings: (normalX d) drift in the x lane,
  // (drift d) normalY in the y lane.
  const __m128 d = _mm_set1_ps(particle.velocity.z);
  const __m128 wobble = _mm_mul_ps(_mm_mul_ps(frame.wobbleFirst, d), frame.wobbleSecond);
  const __m128 carried = _mm_mul_ps(frame.velocity, LoadPair(&particle.factors.x));
  const __m128 e = _mm_mul_ps(_mm_add_ps(wobble, carried), _mm_set1_ps(particle.scale));
  if (!particle.frozen) {
    StorePair(&particle.position.x, _mm_add_ps(LoadPair(&particle.position.x), _mm_mul_ps(frame.step, e)));
  }
  // Most particles are well inside the view, where no edge has anything to do.
  if (particle.edge != -1 || DS_BoundControl::TouchesAny(particle, frame.edges)) {
    for (const DS_BoundControl& bound : bounds) {
      if (bound.HandleEdge(particle, frame.edges, *this)) break;
    }
  }
  if (frame.orientation == 2) {
    particle.right = {_mm_cvtss_f32(e) < 0 ? -1.0f : 1.0f, 0, 0};
    particle.up = {0, 1, 0};
  } else if (frame.orientation == 3) {
    const float ey = _mm_cvtss_f32(_mm_shuffle_ps(e, e, _MM_SHUFFLE(1, 1, 1, 1)));
    particle.right = {1, 0, 0};
    particle.up = {0, ey < 0 ? -1.0f : 1.0f, 0};
  }
  // A new wobble now and then; a rate of 0 keeps it.
  if (frame.wobbleInterval < frame.animationTime - particle.timer) {
    particle.timer = frame.animationTime;
    if (sprites::Coin()) particle.velocity.z = sprites::RandomIn(-1, 1);
  }
  particle.colour = ColourFor(frame.colour, particle.opacity);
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
