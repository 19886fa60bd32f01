// The effect particle systems and static text as constructors: the discharge's paths, morph,
// flicker and end caps; the explosion's timeline, phases and seeded noise offsets; the text's
// fade cycle, alpha and format flags.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/CrtRandom.h"
#include "base/SaturatingCast.h"
#include "objects/DS_DischargeFXConstructor.h"
#include "objects/DS_ExplosionConstructor.h"
#include "objects/DS_StaticTextConstructor.h"
#include "objects/SpriteFamilyTesting.h"

namespace {

using sprites::testing::SpriteFamilyTest;

// The fixture helpers drive discharge and sprite constructors one frame at a time, without a
// runtime object.
class EffectSystems : public SpriteFamilyTest {
 protected:
  // A discharge from (100, 200) to (600, 200) of `count` sprites, its particles made.
  static std::vector<SpriteParticle> Discharge(DS_DischargeFXConstructor& d, std::uint32_t count,
                                               unsigned jitter) {
    // Everything is set before NewParticle is called, so the particles are made with this count
    // and these end points.
    d.particleCount.SetValueQuietly(count);
    d.jitter.SetValue(jitter, nullptr);
    d.startPoint.SetValueQuietly({100, 200, 0});
    d.endPoint.SetValueQuietly({600, 200, 0});
    std::vector<SpriteParticle> particles;
    for (std::uint32_t i = 0; i < count; ++i) particles.push_back(NewParticle(d));
    return particles;
  }
  // One frame as the runtime object runs it: path step, time, particles.
  static void Frame(DS_DischargeFXConstructor& d, std::vector<SpriteParticle>& particles, float seconds) {
    d.Slot17(nullptr);
    d.AdvanceTime(seconds);
    for (SpriteParticle& p : particles) d.UpdateParticle(p);
  }
  // The check covers position, both axes and both half sizes, which are all the values that reach
  // the vertices.
  static bool Finite(const SpriteParticle& p) {
    const float values[] = {p.position.x, p.position.y, p.position.z, p.right.x,   p.right.y,   p.right.z,
                            p.up.x,       p.up.y,       p.up.z,       p.halfWidth, p.halfHeight};
    for (float v : values)
      if (!std::isfinite(v)) return false;
    return true;
  }
};

// Ten sprites share the 500-unit line, 50 units each, so their centres fall at 125 + 50i. Each
// sprite's half width is 25. With no jitter the path is straight.
TEST_F(EffectSystems, WithoutJitterADischargeLiesOnItsLineATenthLongEachWithEndCaps) {
  DS_DischargeFXConstructor d;
  std::vector<SpriteParticle> particles = Discharge(d, 10, 0);
  Frame(d, particles, 0.02f);
  for (std::size_t i = 0; i < particles.size(); ++i) {
    SCOPED_TRACE(i);
    const SpriteParticle& p = particles[i];
    EXPECT_NEAR(125.0f + 50.0f * static_cast<float>(i), p.position.x, 1e-3f);
    EXPECT_NEAR(200.0f, p.position.y, 1e-4f);
    EXPECT_NEAR(25.0f, p.halfWidth, 1e-4f) << "a tenth of the line, halved";
    EXPECT_FLOAT_EQ(25.0f, p.halfHeight) << "spriteSize 50, halved";
    // The line runs along +x, so right is (1, 0) and up is (T.y, −T.x) = (0, −1).
    EXPECT_NEAR(1.0f, p.right.x, 1e-6f);
    EXPECT_NEAR(-1.0f, p.up.y, 1e-6f) << "the normal (T.y, -T.x) of a line along x";
    // Inner sprites use u from 0.195 to 0.805. The first sprite starts at 0 and the last ends at
    // 1, which forms the end caps.
    EXPECT_FLOAT_EQ(i == 0 ? 0.0f : 0.195f, p.uRange.x);
    EXPECT_FLOAT_EQ(i == 9 ? 1.0f : 0.805f, p.uRange.y);
  }
}

// The morph fraction is elapsed time × Derived pathSpeed, which is stored / 10. Stored 50 gives
// 0.1 × 5 = 0.5, stored 100 gives 1.0, and stored 0 leaves the sprites on the old path.
TEST_F(EffectSystems, TheSpritesMorphFromTheOldPathToTheNewAtPathSpeed) {
  struct Case {
    unsigned stored;  // pathSpeed as stored
    float t;          // how far along after 0.1 units
  };
  for (const Case c : {Case{50, 0.5f}, Case{100, 1.0f}, Case{0, 0.0f}}) {
    SCOPED_TRACE(c.stored);
    DS_DischargeFXConstructor d;
    d.pathSpeed.SetValue(c.stored, nullptr);
    std::vector<SpriteParticle> particles = Discharge(d, 3, 50);
    // With jitter 50 the two random paths must differ. Otherwise the interpolation could not be
    // told apart from either end.
    ASSERT_NE(d.pathA[1].midpoint.y, d.pathB[1].midpoint.y) << "two different random paths";
    // The timing state is set directly, and particleIndex is reset so that particle i is matched
    // to path segment i.
    d.timeBase = 0;
    d.animationTime = 0.1f;
    d.particleIndex = 0;
    for (SpriteParticle& p : particles) d.UpdateParticle(p);
    for (std::size_t i = 0; i < 3; ++i) {
      const auto& a = d.pathA[i].midpoint;
      const auto& b = d.pathB[i].midpoint;
      EXPECT_NEAR(a.x + (b.x - a.x) * c.t, particles[i].position.x, 1e-3f);
      EXPECT_NEAR(a.y + (b.y - a.y) * c.t, particles[i].position.y, 1e-3f);
    }
  }
  // At speed 0 the sprites never leave the old path: they jump to each new one when it is
  // replaced.
  DS_DischargeFXConstructor d;
  d.pathSpeed.SetValue(0, nullptr);
  std::vector<SpriteParticle> particles = Discharge(d, 3, 50);
  // The new path is copied before Frame because the frame's path step can replace the paths. At
  // speed 0 the test expects sprite 1 to sit on that copied path afterwards.
  const auto newPath = d.pathB;
  d.animationTime = 0.2f;
  Frame(d, particles, 0.01f);
  EXPECT_NEAR(newPath[1].midpoint.y, particles[1].position.y, 1e-4f);
}

// There are two degenerate lines. One has zero length. The other runs only along z, so it has no
// direction in the picture plane. Every particle must stay finite with up.x at 0.
TEST_F(EffectSystems, ADischargeWithoutLengthOrSidewaysDirectionStaysFinite) {
  for (const base::Vector3 end : {base::Vector3{300, 300, 0}, base::Vector3{300, 300, 50}}) {
    DS_DischargeFXConstructor d;
    d.particleCount.SetValueQuietly(4);
    d.startPoint.SetValueQuietly({300, 300, 0});
    d.endPoint.SetValueQuietly(end);
    std::vector<SpriteParticle> particles;
    for (int i = 0; i < 4; ++i) particles.push_back(NewParticle(d));
    // Nine frames at absolute times 0.05 to 0.45 s give the path step time to build new paths from
    // the degenerate line.
    for (float t = 0.05f; t < 0.5f; t += 0.05f) Frame(d, particles, t);
    for (const SpriteParticle& p : particles) {
      EXPECT_TRUE(Finite(p)) << end.z;
      EXPECT_NEAR(0.0f, p.up.x, 1e-6f);
    }
  }
}

TEST_F(EffectSystems, TheBoltFlickersBetweenItsTwoHalves) {
  DS_DischargeFXConstructor d;
  d.flickerInterval.SetValue(50, nullptr);  // 0.05 s
  std::vector<SpriteParticle> particles = Discharge(d, 2, 0);
  int changes = 0;
  base::Vector2 last = particles[0].vRange;
  for (int frame = 1; frame <= 40; ++frame) {
    Frame(d, particles, 0.02f * static_cast<float>(frame));
    const base::Vector2 v = particles[0].vRange;
    // The skipped frames do not update `last`. The change count at frame 3 therefore compares
    // against the vRange the particle was made with.
    if (frame < 3) continue;  // the first flicker is due after 0.05 s
    EXPECT_FLOAT_EQ(0.5f, std::fabs(v.y - v.x)) << "always one half of the picture";
    EXPECT_TRUE(std::fmin(v.x, v.y) == 0.0f || std::fmin(v.x, v.y) == 0.5f);
    if (!(v == last)) ++changes;
    last = v;
  }
  EXPECT_GT(changes, 3);
  EXPECT_LE(changes, 14) << "at most one change per interval";
}

// The timeline is delay 500, grow 1000, hold 1000, fade 1000 and rest 500 ms, a cycle of 4000 ms,
// placed at (400, 300).
class Explosion : public EffectSystems {
 protected:
  Explosion() {
    e.delayTimeFx.SetValueQuietly(500);
    e.growTimeFx.SetValueQuietly(1000);
    e.holdTimeFx.SetValueQuietly(1000);
    e.fadeTimeFx.SetValueQuietly(1000);
    e.restTimeFx.SetValueQuietly(500);
    e.fxPosition.SetValueQuietly({400, 300, 0});
    particle = NewParticle(e);
  }
  // The particle at that point of the timeline.
  void At(float clock) {
    e.rawStep = 0;
    e.clock = clock;
    e.UpdateParticle(particle);
  }
  DS_ExplosionConstructor e;
  SpriteParticle particle;
};

// Growth is linear from a quarter size to full size. At 1000 ms, halfway through the growth, the
// half size is (0.25 + 0.75 × 0.5) × 125 = 78.125. phase1 is 2 × (1 − (clock − 500) / 1000), which
// still holds during the delay (100 gives 2.8). phase3 is the fade progress, it keeps rising past
// 1 at 3600, and its y is 1 − x.
TEST_F(Explosion, FollowsItsTimeline) {
  struct Case {
    float clock;
    float half;     // half width and height
    float opacity;  // of the colour
    float phase1;
    float phase3;
  };
  const Case cases[] = {
      {100, 0, 0, 2.8f, 0},    // invisible during the delay
      {500, 31.25f, 0, 2, 0},  // a quarter of 250, halved, at the start of the growth
      {600, 40.625f, 0.5f, 1.8f, 0}, {1000, 78.125f, 1, 1, 0},  // opaque from the first fifth of the growth
      {1500, 125, 1, 0, 0},                                     // full size
      {2500, 125, 1, 0, 0},                                     // end of the hold
      {3000, 125, 1, 0, 0.5f},                                  // halfway through the fade
      {3500, 125, 1, 0, 1},          {3600, 0, 1, 0, 1.1f},     // resting
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    At(c.clock);
    EXPECT_FLOAT_EQ(c.half, particle.halfWidth);
    EXPECT_FLOAT_EQ(c.half, particle.halfHeight);
    EXPECT_EQ(base::SaturatingByte(255 * c.opacity), particle.colour >> 24);
    EXPECT_NEAR(c.phase1, e.PhaseFirst(), 1e-5f);
    EXPECT_NEAR(c.phase3, e.PhaseThird().x, 1e-5f);
    EXPECT_NEAR(1 - c.phase3, e.PhaseThird().y, 1e-5f);
    EXPECT_FLOAT_EQ(400, particle.position.x);
  }
  // The cycle restarts after 4000 ms.
  e.clock = 3950;
  e.rawStep = 0.1f;
  e.UpdateParticle(particle);
  EXPECT_FLOAT_EQ(0, e.clock);
  EXPECT_FLOAT_EQ(0, particle.halfWidth);
}

// Each case zeroes a phase: no grow, no fade, or everything zero. The clocks sample every phase
// boundary, and nothing may divide into a non-finite value or give a negative phase1.
TEST_F(Explosion, ZeroPhaseTimesGiveFiniteValues) {
  struct Case {
    unsigned delay, grow, hold, fade, rest;
  };
  for (const Case c : {Case{500, 0, 1000, 1000, 500}, Case{500, 1000, 1000, 0, 500}, Case{0, 0, 0, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.grow << " " << c.fade);
    e.delayTimeFx.SetValueQuietly(c.delay);
    e.growTimeFx.SetValueQuietly(c.grow);
    e.holdTimeFx.SetValueQuietly(c.hold);
    e.fadeTimeFx.SetValueQuietly(c.fade);
    e.restTimeFx.SetValueQuietly(c.rest);
    for (float clock : {0.0f, 400.0f, 500.0f, 501.0f, 1500.0f, 2600.0f, 2999.0f}) {
      At(clock);
      EXPECT_TRUE(std::isfinite(particle.halfWidth)) << clock;
      EXPECT_TRUE(std::isfinite(e.PhaseFirst())) << clock;
      EXPECT_TRUE(std::isfinite(e.PhaseThird().x) && std::isfinite(e.PhaseThird().y)) << clock;
      EXPECT_GE(e.PhaseFirst(), 0);
    }
  }
  // Without a grow phase the fireball is whole as soon as the delay is over.
  e.delayTimeFx.SetValueQuietly(500);
  e.growTimeFx.SetValueQuietly(0);
  e.holdTimeFx.SetValueQuietly(1000);
  e.restTimeFx.SetValueQuietly(500);
  At(600);
  EXPECT_FLOAT_EQ(125, particle.halfWidth);
  EXPECT_EQ(255u, particle.colour >> 24);
  EXPECT_FLOAT_EQ(0, e.PhaseFirst());
  // Without a fade phase the fade is over as soon as the hold is.
  e.fadeTimeFx.SetValueQuietly(0);
  // The hold ends at 500 + 0 + 1000 = 1500, so at 1600 the zero-length fade counts as complete.
  At(1600);
  EXPECT_FLOAT_EQ(1, e.PhaseThird().x);
  EXPECT_FLOAT_EQ(0, e.PhaseThird().y);
}

// If the 32-bit sum wrapped, the cycle would be only 0x40000000 long. A clock just past that would
// then restart at 0.
TEST_F(Explosion, FiveLongTimesDoNotWrapTheCycle) {
  for (auto* time : {&e.delayTimeFx, &e.growTimeFx, &e.holdTimeFx, &e.fadeTimeFx, &e.restTimeFx})
    time->SetValueQuietly(0x40000000u);  // their 32-bit sum wraps to 0x40000000
  At(0x40000000 + 1000.0f);
  EXPECT_NE(0, e.clock) << "far from the end of the cycle";
}

// Each noise offset is the next two values of the sequence seeded by explosionSeed, each divided
// by kRandMax. The sequence belongs to the constructor, so two constructors with one seed agree.
TEST_F(Explosion, TheSameSeedGivesTheSameNoiseOffsets) {
  DS_ExplosionConstructor other;
  e.explosionSeed.SetValueQuietly(7);
  other.explosionSeed.SetValueQuietly(7);
  base::CrtRandom reference(7);
  for (int k = 0; k < 4; ++k) {
    const base::Vector2 first = e.NextNoiseOffset();
    base::Rand();  // other draws in between change nothing
    const base::Vector2 second = other.NextNoiseOffset();
    EXPECT_EQ(first, second);
    const float x = static_cast<float>(reference.Next()) / base::kRandMax;
    const float y = static_cast<float>(reference.Next()) / base::kRandMax;
    EXPECT_EQ((base::Vector2{x, y}), first) << "the k-th pair of the seeded sequence";
  }
  // A restart begins the sequence again.
  e.Restart();
  base::CrtRandom again(7);
  const float x = static_cast<float>(again.Next()) / base::kRandMax;
  const float y = static_cast<float>(again.Next()) / base::kRandMax;
  EXPECT_EQ((base::Vector2{x, y}), e.NextNoiseOffset());
}

class StaticText : public EffectSystems {};

// The cycle is 1000 + 500 + 2000 + 500 = 4000 ms. At 1250 ms the fade-in is halfway (0.5). At 3750
// ms the fade-out is halfway. At 4250 ms the new cycle is in its delay at 0.
TEST_F(StaticText, FadesInHoldsFadesOutAndRestarts) {
  DS_StaticTextConstructor t;
  t.delayTimeText.SetValueQuietly(1000);
  t.fadeInTimeText.SetValueQuietly(500);
  t.holdTimeText.SetValueQuietly(2000);
  t.fadeOutTimeText.SetValueQuietly(500);
  SpriteParticle p = NewParticle(t);
  // Frames of exactly 250 ms: the opacity after each.
  const float expected[] = {0, 0, 0, 0, 0.5f, 1, 1,    1,
                            1, 1, 1, 1, 1,    1, 0.5f, 0.5f /* restart frame: the previous opacity stays */,
                            0};
  for (std::size_t frame = 0; frame < std::size(expected); ++frame) {
    // rawStep is set before each update because the test drives the text clock directly, in 250 ms
    // steps.
    t.rawStep = 0.25f;
    t.UpdateParticle(p);
    EXPECT_FLOAT_EQ(expected[frame], t.textOpacity) << "after " << 250 * (frame + 1) << " ms";
  }
  EXPECT_FLOAT_EQ(250, t.textClock) << "the cycle began anew";

  // A default text leaves every phase time at 0.
  DS_StaticTextConstructor always;
  for (int frame = 0; frame < 5; ++frame) {
    always.rawStep = 0.05f;
    always.UpdateParticle(p);
    EXPECT_FLOAT_EQ(1, always.textOpacity) << "all times 0: always visible";
  }
}

TEST_F(StaticText, AlphaAndFormatFlags) {
  // AlphaFor maps opacity to 0–255, rounding 127.5 up to 128 and clamping values outside 0–1.
  EXPECT_EQ(128u, DS_StaticTextConstructor::AlphaFor(0.5f));
  EXPECT_EQ(0u, DS_StaticTextConstructor::AlphaFor(-0.2f));
  EXPECT_EQ(255u, DS_StaticTextConstructor::AlphaFor(1.3f));
  // Horizontal 1 and 2 give 1 and 2, and vertical 1 and 2 give 4 and 8. The pieces add, so (2, 1)
  // is 6 and (1, 2) is 9. Any value outside the table contributes 0.
  struct Case {
    int horizontal, vertical;
    std::uint32_t format;
  };
  for (const Case c :
       {Case{0, 0, 0}, Case{1, 0, 1}, Case{2, 1, 6}, Case{5, 0, 0}, Case{1, 2, 9}, Case{0, 7, 0}})
    EXPECT_EQ(c.format, DS_StaticTextConstructor::FormatFor(c.horizontal, c.vertical))
        << c.horizontal << ", " << c.vertical;
}

// textKey differs for every new text, but a clone gets the same key as its source.
TEST_F(StaticText, EachTextHasItsOwnKeyAndItsCloneSharesIt) {
  DS_StaticTextConstructor a, b;
  EXPECT_NE(a.textKey, b.textKey);
  const auto clone = a.Clone();
  EXPECT_EQ(a.textKey, static_cast<DS_StaticTextConstructor&>(*clone).textKey);
}

}  // namespace
