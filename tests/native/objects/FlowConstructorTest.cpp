// Flows: the flow frame from the direction, the orientation modes, and the edge modes over the
// frames in which a particle leaves, waits and comes back.
#include "objects/DS_FlowConstructor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "SpriteFamilyTesting.h"
#include "objects/DS_RainConstructor.h"

namespace sprites::testing {
namespace {

class FlowTest : public SpriteFamilyTest {
 protected:
  // The runtime's clone of a flow over the whole picture with 20-pixel square sprites and no
  // wobble; the fields are stored as reading stores them, and the clone builds its flow frame.
  static std::unique_ptr<DS_FlowConstructor> Configure(DS_FlowConstructor& stored, std::uint32_t direction,
                                                       float speed) {
    stored.spriteSize.SetValueQuietly(20);
    stored.flowSpeed = speed;
    stored.direction.SetValueQuietly(direction);
    std::unique_ptr<DS_FlowConstructor> clone(static_cast<DS_FlowConstructor*>(stored.Clone().release()));
    Place(*clone, 0, 1, 0, 1);
    return clone;
  }
};

TEST_F(FlowTest, ParticlesMoveAlongTheDirectionCounterClockwiseOnScreen) {
  struct Case {
    std::uint32_t direction;
    float dx, dy;
  };
  // 90 is upward on screen, where y decreases.
  const Case cases[] = {{0, 10, 0}, {90, 0, -10}, {180, -10, 0}, {270, 0, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    DS_FlowConstructor stored;
    const auto clone = Configure(stored, c.direction, 100);
    DS_FlowConstructor& flow = *clone;
    SpriteParticle particle = NewParticle(flow);
    ASSERT_EQ(1, particle.factors.x);
    particle.position = {500, 250, 0};
    Tick(flow, particle, 0.1f);
    EXPECT_NEAR(500 + c.dx, particle.position.x, 1e-3);
    EXPECT_NEAR(250 + c.dy, particle.position.y, 1e-3);
  }
}

TEST_F(FlowTest, TheCloneBuildsItsOwnFlowFrameFromItsFields) {
  DS_FlowConstructor stored;
  stored.flowSpeed = 100;
  stored.direction.SetValueQuietly(90);  // as reading stores it: nobody told
  const auto clone = stored.Clone();
  const auto& copy = static_cast<const DS_FlowConstructor&>(*clone);
  EXPECT_NEAR(0, copy.flowVelocity.x, 1e-3);
  EXPECT_NEAR(-100, copy.flowVelocity.y, 1e-3);
  EXPECT_NEAR(1, copy.flowNormal.x, 1e-6) << "the normal turns with the flow";
}

TEST_F(FlowTest, OrientationSetsTheSpriteAxes) {
  struct Case {
    std::uint32_t orientation, direction;
    base::Vector3 right, up;
  };
  const Case cases[] = {
      {0, 180, {1, 0, 0}, {0, 1, 0}},                                   // upright whatever the direction
      {1, 90, {0, -1, 0}, {1, 0, 0}},                                   // turned with the flow
      {2, 180, {-1, 0, 0}, {0, 1, 0}},                                  // moving left: mirrored
      {2, 0, {1, 0, 0}, {0, 1, 0}},    {3, 90, {1, 0, 0}, {0, -1, 0}},  // moving up: flipped
      {3, 270, {1, 0, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.orientation << " " << c.direction);
    DS_FlowConstructor stored;
    stored.orientation.SetValueQuietly(c.orientation);
    const auto clone = Configure(stored, c.direction, 100);
    DS_FlowConstructor& flow = *clone;
    SpriteParticle particle = NewParticle(flow);
    particle.position = {500, 250, 0};
    Tick(flow, particle, 0.1f);
    EXPECT_NEAR(c.right.x, particle.right.x, 1e-5);
    EXPECT_NEAR(c.right.y, particle.right.y, 1e-5);
    EXPECT_NEAR(c.up.x, particle.up.x, 1e-5);
    EXPECT_NEAR(c.up.y, particle.up.y, 1e-5);
  }
}

// Both fade times and both pause bounds 0: the frame-by-frame course of a particle that leaves
// through the right edge.
TEST_F(FlowTest, ModeZeroFadesOutWaitsReentersOppositeAndFadesIn) {
  DS_FlowConstructor stored;
  const auto clone = Configure(stored, 0, 100);  // 10 pixels a frame to the right
  DS_FlowConstructor& flow = *clone;
  SpriteParticle particle = NewParticle(flow);
  particle.position = {1005, 250, 0};

  Tick(flow, particle, 0.1f);  // frame k: now entirely outside
  EXPECT_EQ(3, particle.edge);
  EXPECT_FLOAT_EQ(1, particle.opacity);
  Tick(flow, particle, 0.1f);  // k+1
  EXPECT_FLOAT_EQ(0, particle.opacity);
  EXPECT_FALSE(particle.frozen);
  Tick(flow, particle, 0.1f);  // k+2
  EXPECT_TRUE(particle.frozen);
  EXPECT_EQ(-1, particle.edge);
  const float frozenX = particle.position.x;
  Tick(flow, particle, 0.1f);  // k+3: at the left edge, overlapping by one pixel
  EXPECT_FLOAT_EQ(0 - 10 + 1, particle.position.x);
  EXPECT_NE(frozenX, particle.position.x);
  EXPECT_TRUE(particle.fadingIn);
  EXPECT_EQ(3, particle.edge);
  EXPECT_GE(particle.position.y, 0);
  EXPECT_LE(particle.position.y, 500);
  Tick(flow, particle, 0.1f);  // k+4
  EXPECT_FLOAT_EQ(1, particle.opacity);
  EXPECT_FALSE(particle.frozen);
  EXPECT_EQ(3, particle.edge);
  Tick(flow, particle, 0.1f);  // k+5
  EXPECT_EQ(-1, particle.edge);
  EXPECT_FALSE(particle.fadingIn);
  EXPECT_NEAR(-9 + 10, particle.position.x, 1e-3) << "moving again";
}

TEST_F(FlowTest, ModeOneBouncesOffTheRightEdgeWithAOnePixelMargin) {
  DS_FlowConstructor stored;
  stored.bounds[DS_BoundControl::kRight].mode.SetValueQuietly(1);
  const auto clone = Configure(stored, 0, 100);
  DS_FlowConstructor& flow = *clone;
  SpriteParticle particle = NewParticle(flow);
  particle.position = {1000, 250, 0};
  Tick(flow, particle, 0.1f);  // its right side passes R
  EXPECT_EQ(-1, particle.factors.x);
  EXPECT_EQ(3, particle.edge);
  Tick(flow, particle, 0.1f);
  EXPECT_FLOAT_EQ(1000 - 10 - 1, particle.position.x);
  EXPECT_EQ(-1, particle.edge) << "no longer touching";
  Tick(flow, particle, 0.1f);
  EXPECT_NEAR(979, particle.position.x, 1e-3) << "on its way back";
}

// The frame skips the edges for particles that touch none of them: that is sound only if every
// edge that could take a particle (touching, or lying beyond) also counts for the quick test.
TEST(BoundControlTest, TouchingAnyEdgeCoversEveryEdgeThatCouldTakeTheParticle) {
  const DS_BoundControl::Edges edges{100, 500, 50, 300};
  std::array<DS_BoundControl, 4> bounds;
  for (std::int32_t i = 0; i < 4; ++i) bounds[static_cast<std::size_t>(i)].edgeIndex = i;
  for (const float halfWidth : {10.0f, -10.0f}) {
    for (float x = 60; x <= 540; x += 5) {
      for (float y = 10; y <= 340; y += 5) {
        SpriteParticle particle;
        particle.position = {x, y, 0};
        particle.halfWidth = halfWidth;
        particle.halfHeight = 8;
        bool anyEdge = false;
        for (const DS_BoundControl& bound : bounds) {
          const bool outside = bound.Outside(particle, edges), touches = bound.Touches(particle, edges);
          ASSERT_TRUE(!outside || touches) << x << ", " << y;
          anyEdge = anyEdge || touches;
        }
        ASSERT_EQ(anyEdge, DS_BoundControl::TouchesAny(particle, edges))
            << x << ", " << y << ", " << halfWidth;
      }
    }
  }
}

TEST_F(FlowTest, ModeTwoStopsJustOutsidePausesAndComesBack) {
  DS_FlowConstructor stored;
  DS_BoundControl& right = stored.bounds[DS_BoundControl::kRight];
  right.mode.SetValueQuietly(2);
  right.pauseMin.SetValueQuietly(250);
  right.pauseMax.SetValueQuietly(250);
  const auto clone = Configure(stored, 0, 100);
  DS_FlowConstructor& flow = *clone;
  SpriteParticle particle = NewParticle(flow);
  particle.position = {1005, 250, 0};
  Tick(flow, particle, 0.1f);
  EXPECT_TRUE(particle.frozen);
  EXPECT_EQ(-1, particle.factors.x);
  EXPECT_NEAR(flow.animationTime + 0.25f, particle.pauseEnd, 1e-5);
  Tick(flow, particle, 0.1f);
  EXPECT_FLOAT_EQ(1000 + 10 - 1, particle.position.x) << "held overlapping the view by a pixel";
  for (int frame = 0; frame < 3 && particle.frozen; ++frame) Tick(flow, particle, 0.1f);
  EXPECT_FALSE(particle.frozen);
  Tick(flow, particle, 0.1f);
  EXPECT_LT(particle.position.x, 1009) << "coming back";
}

// The frame loop moves a run of particles four at a time and meets the edges and wobbles after;
// every byte of every particle, and every random draw, must be what stepping them one by one
// gives. Fast sprites with short fades and pauses pass through every edge state in 60 frames.
TEST_F(FlowTest, ARunStepsExactlyAsItsParticlesOneByOne) {
  for (const std::uint32_t orientation : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(orientation);
    DS_FlowConstructor stored;
    stored.orientation.SetValueQuietly(orientation);
    stored.driftAmplitude.SetValue(6, nullptr);
    stored.driftRate.SetValue(4, nullptr);
    const std::uint32_t modes[4] = {0, 1, 2, 0};
    for (std::size_t i = 0; i < 4; ++i) {
      DS_BoundControl& bound = stored.bounds[i];
      bound.mode.SetValueQuietly(modes[i]);
      bound.fadeOutTime.SetValueQuietly(i == 0 ? 200 : 0);
      bound.fadeInTime.SetValueQuietly(i == 0 ? 200 : 0);
      bound.pauseMin.SetValueQuietly(50);
      bound.pauseMax.SetValueQuietly(150);
    }
    const auto inRuns = Configure(stored, 300, 900);
    const auto alone = Configure(stored, 300, 900);
    std::vector<SpriteParticle> run;
    for (int i = 0; i < 203; ++i) run.push_back(NewParticle(*inRuns));
    std::vector<SpriteParticle> oneByOne = run;

    int frozen = 0, fadingIn = 0, atEdge = 0;
    const std::size_t runLengths[] = {64, 37, 3, 99};
    for (int frame = 0; frame < 60; ++frame) {
      if (frame == 30) {
        // A new colour in the middle: every run of that frame takes it.
        inRuns->color.SetValueQuietly(0x00336699);
        alone->color.SetValueQuietly(0x00336699);
      }
      const base::CrtRandom before = base::ProcessRandom();
      inRuns->AdvanceTime(inRuns->lastTime + 0.05f);
      for (std::size_t first = 0, k = 0; first < run.size(); ++k) {
        const std::size_t count = std::min(runLengths[k % 4], run.size() - first);
        inRuns->UpdateParticles(run.data() + first, count);
        first += count;
      }
      const int nextAfterRuns = base::Rand();

      base::ProcessRandom() = before;
      alone->AdvanceTime(alone->lastTime + 0.05f);
      for (SpriteParticle& particle : oneByOne) alone->UpdateParticle(particle);
      ASSERT_EQ(nextAfterRuns, base::Rand()) << "frame " << frame << ": the same random draws";

      for (std::size_t i = 0; i < run.size(); ++i) {
        ASSERT_EQ(0, std::memcmp(&run[i], &oneByOne[i], sizeof(SpriteParticle)))
            << "frame " << frame << ", particle " << i;
        frozen += run[i].frozen;
        fadingIn += run[i].fadingIn;
        atEdge += run[i].edge != -1;
      }
    }
    EXPECT_GT(frozen, 0);
    EXPECT_GT(fadingIn, 0);
    EXPECT_GT(atEdge, 0);
  }
}

TEST_F(FlowTest, RainKeepsItsOpacityThroughTheEdgesAndPulses) {
  DS_RainConstructor rain;
  rain.spriteSize.SetValueQuietly(20);
  rain.pulseSpeed = 1;
  Place(rain, 0, 1, 0, 1);
  const auto clone = rain.Clone();
  auto& drops = static_cast<DS_RainConstructor&>(*clone);
  SpriteParticle drop = NewParticle(drops);
  // Falling along the flow: the axes turned by the flow and back by the rain rotation.
  EXPECT_NEAR(1, drop.right.x, 1e-5);
  EXPECT_NEAR(1, drop.up.y, 1e-5);
  drop.position = {500, 505, 0};
  drop.opacity = 0.5f;
  drop.pulseDir = 1;
  Tick(drops, drop, 0.01f);
  EXPECT_NEAR(505 + 2000 * 0.01f * drop.scale, drop.position.y, 1e-2) << "downward at flowSpeed";
  EXPECT_EQ(1, drop.edge) << "taken by the bottom edge";
  EXPECT_NEAR(0.51f, drop.opacity, 1e-4) << "the pulse, not the edge fade";
}

}  // namespace
}  // namespace sprites::testing
