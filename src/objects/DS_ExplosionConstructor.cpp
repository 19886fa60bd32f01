// Explosions: the timeline, the seeded noise offsets and the effect parameters.
#include "objects/DS_ExplosionConstructor.h"

#include <algorithm>
#include <cmath>

#include "base/CrtRandom.h"
#include "parameters/ParamFields.h"
#include "resources/DS_DocResManager.h"

using parameters::Assign;
using parameters::DescribeParam;

namespace {

std::array<float, 3> Rgb(std::uint32_t bgr) {
  // The low byte becomes the first component: 0x3366FF gives (1, 0.4, 0.2).
  return {static_cast<float>(bgr & 0xFFu) / 255.0f, static_cast<float>((bgr >> 8) & 0xFFu) / 255.0f,
          static_cast<float>((bgr >> 16) & 0xFFu) / 255.0f};
}

}  // namespace

DS_ExplosionConstructor::DS_ExplosionConstructor() {
  effectLink.SetKeyQuietly({u"common_res.dll", 99});
  texture.SetKeyQuietly({u"common_res.dll", 100});
  overlayTexture.SetKeyQuietly({u"common_res.dll", 101});
  spriteSize.SetValueQuietly(250);
  speed.SetValueQuietly(100);
}

void DS_ExplosionConstructor::Describe(FieldVisitor& fields) {
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        DescribeParam(fields, "noiseScaleA", noiseScaleA, Assign::Notify);
        DescribeParam(fields, "noiseScaleB", noiseScaleB, Assign::Notify);
        DescribeParam(fields, "noiseScaleC", noiseScaleC, Assign::Notify);
        DescribeParam(fields, "noiseDirection", noiseDirection, Assign::Direct);
        DescribeParam(fields, "noiseSpeed", noiseSpeed, Assign::Notify);
        DescribeParam(fields, "growTimeFx", growTimeFx, Assign::Direct);
        DescribeParam(fields, "holdTimeFx", holdTimeFx, Assign::Direct);
        DescribeParam(fields, "fadeTimeFx", fadeTimeFx, Assign::Direct);
        DescribeParam(fields, "delayTimeFx", delayTimeFx, Assign::Direct);
        DescribeParam(fields, "restTimeFx", restTimeFx, Assign::Direct);
        DescribeParam(fields, "explosionSeed", explosionSeed, Assign::Direct);
        parameters::DescribeULongParam(fields, "randomNoise", randomNoise, Assign::Direct);
        // The colour is stored as a plain signed integer. On reading, the bits are put back into
        // color2Fx unchanged.
        auto colour = static_cast<std::int32_t>(color2Fx.Value());
        fields.Int("color2Fx", colour);
        if (fields.Reading()) color2Fx.SetValueQuietly(static_cast<std::uint32_t>(colour));
      },
      DS_StatBaseFXCtrl::kPart, [&] { DescribeStatFields(fields); });
}

void DS_ExplosionConstructor::RestartTimeline() {
  // drawCount returns to 1, so the seeded noise sequence starts over. Both offsets and the noise
  // drift clock restart as well.
  clock = 0;
  drawCount = 1;
  previousOffset = {};
  nextOffset = {};
  noiseSpeed.RestartClock();
}

void DS_ExplosionConstructor::Restart() {
  RestartTimeline();
}

base::Vector2 DS_ExplosionConstructor::NextNoiseOffset() {
  // When randomNoise is nonzero, the pairs come from the generator as it runs, without reseeding.
  if (randomNoise.Value() != 0) {
    const float x = base::RandUnit();
    return {x, base::RandUnit()};
  }
  // The k-th offset after a restart is always the k-th pair of the seeded sequence.
  base::SRand(explosionSeed.Value());
  base::Vector2 pair;
  // The generator is reseeded and drawCount pairs are drawn, keeping the last. With drawCount 3,
  // six numbers are drawn and the third pair is returned. The work grows with the number of
  // offsets since the restart.
  for (std::uint32_t k = 0; k < drawCount; ++k) {
    pair.x = base::RandUnit();
    pair.y = base::RandUnit();
  }
  ++drawCount;
  return pair;
}

void DS_ExplosionConstructor::UpdateParticle(SpriteParticle& particle) {
  // rawStep is in units of animation time, so × 1000 gives milliseconds. With the defaults, the
  // cycle lasts 500 + 1000 + 1000 + 1000 + 500 = 4000 ms.
  clock += rawStep * 1000;
  noiseSpeed.Advance(animationTime);
  const float delay = static_cast<float>(delayTimeFx.Value());
  const float grow = static_cast<float>(growTimeFx.Value());
  // In 64 bits: five 32-bit times can wrap and restart the cycle early.
  const std::uint64_t total = std::uint64_t{growTimeFx.Value()} + holdTimeFx.Value() + fadeTimeFx.Value() +
                              delayTimeFx.Value() + restTimeFx.Value();
  if (static_cast<double>(clock) > static_cast<double>(total)) RestartTimeline();

  particle.position = fxPosition.Value();
  float c = 1;
  // With delay 500 and grow 1000, a clock of 600 gives opacity 0.5 and size factor 0.325, and a
  // clock of 700 gives full opacity. A grow time of 0 skips the middle branch.
  if (clock < delay) {
    particle.opacity = 0;
  } else if (clock < delay + grow) {
    // Full opacity within the first fifth of the growth, from a quarter to full size.
    particle.opacity = std::clamp((clock - delay) / grow * 5, 0.0f, 1.0f);
    c = (clock - delay) / grow * 0.75f + 0.25f;
  } else {
    particle.opacity = 1;  // also when there is no growth at all
  }
  UpdateColour(particle);
  // With the defaults, the sprite has size from 500 to 3500 ms. During the rest it has half size
  // 0, and spriteSize 250 gives at most 125 × c.
  const double visibleEnd =
      static_cast<double>(delayTimeFx.Value()) + growTimeFx.Value() + holdTimeFx.Value() + fadeTimeFx.Value();
  const bool visible = clock >= delay && static_cast<double>(clock) <= visibleEnd;
  const float half = visible ? static_cast<float>(spriteSize.Value() >> 1) * c : 0.0f;
  particle.halfWidth = half;
  particle.halfHeight = half;
}

float DS_ExplosionConstructor::PhaseFirst() const {
  const float delay = static_cast<float>(delayTimeFx.Value());
  const float grow = static_cast<float>(growTimeFx.Value());
  // Without a grow phase there is nothing to divide by: the fireball is grown at once.
  if (grow == 0) return clock < delay ? 2.0f : 0.0f;
  // The value falls from 2 at the end of the delay to 0 at the end of growth. Before the delay
  // ends it exceeds 2: at clock 0 with the defaults, (1 + 0.5) × 2 = 3.
  if (clock < delay + grow) return (1 - (clock - delay) / grow) * 2;
  return 0;
}

base::Vector2 DS_ExplosionConstructor::PhaseThird() const {
  const double start =
      static_cast<double>(growTimeFx.Value()) + holdTimeFx.Value() + static_cast<double>(delayTimeFx.Value());
  // The value stays {0, 1} until the hold ends. Then p3 rises across the fade and is not clamped
  // afterwards. With the defaults, clock 3000 gives {0.5, 0.5} and clock 3800 gives {1.3, -0.3}. A
  // fade of 0 gives {1, 0} at once.
  if (!(static_cast<double>(clock) > start)) return {0, 1};
  const std::uint32_t fade = fadeTimeFx.Value();
  const float p3 = fade == 0 ? 1.0f : static_cast<float>((clock - start) / fade);
  return {p3, 1 - p3};
}

std::array<float, 4> DS_ExplosionConstructor::NoiseShift() const {
  const base::Vector4 axis = noiseDirection.AxisX();
  const auto s = static_cast<float>(noiseSpeed.AccumulatedTime());
  // The drift moves along noiseDirection's x axis, with its x negated, and grows with the noise
  // speed's accumulated time. Both offsets move by the same amount.
  const float dx = -axis.x * s, dy = axis.y * s;
  return {previousOffset.x + dx, previousOffset.y + dy, nextOffset.x + dx, nextOffset.y + dy};
}

void DS_ExplosionConstructor::LoadEffect() {
  DS_FXParticleSystemCtrl::LoadEffect();
  // Only the first frame of each linked picture is used. The first nextOffset is drawn here, so
  // the first second already has an offset to blend towards.
  gradientTexture = DS_DocResManager::CurrentFirstFrame(texture);
  noiseTexture = DS_DocResManager::CurrentFirstFrame(overlayTexture);
  nextOffset = NextNoiseOffset();
}

bool DS_ExplosionConstructor::Slot17(DS_ABRender*) {
  gfx::Effect* e = effect.get();
  if (!e) return false;
  e->SetTechnique("Main");
  e->SetTexture("GradientTex", gradientTexture.get());
  e->SetTexture("NoiseTex", noiseTexture.get());
  const std::array<float, 3> color1 = Rgb(color.Value());
  const std::array<float, 3> color2 = Rgb(color2Fx.Value());
  e->SetFloatArray("color1", color1);
  e->SetFloatArray("color2", color2);
  const std::array<float, 3> noise{noiseScaleA.Derived(), noiseScaleB.Derived(), noiseScaleC.Derived()};
  e->SetFloatArray("noise_params", noise);
  // `time` blends the two offsets by the fraction of the current unit of animation time. Going
  // from 1.9 to 2.3, whole becomes 2, above 1, so the offsets shift and a new one is drawn once
  // per whole unit.
  const float whole = std::floor(animationTime);
  const float f = animationTime - whole;
  const std::array<float, 2> time{f, 1 - f};
  e->SetFloatArray("time", time);
  if (whole > lastWholeSecond) {
    previousOffset = nextOffset;
    nextOffset = NextNoiseOffset();
    lastWholeSecond = whole;
  }
  e->SetFloatArray("noise_shift", NoiseShift());
  const base::Vector2 third = PhaseThird();
  const std::array<float, 2> phase3{third.x, third.y};
  e->SetFloatArray("phase_3rd", phase3);
  e->SetFloat("phase_1st", PhaseFirst());
  return true;
}
