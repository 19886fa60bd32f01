// The lightning: a straight bolt's points and sprites in exact numbers, its brightness through
// a cycle, the same shape every cycle from its seed, its draws, and stored values that would
// divide by zero or grow without bound.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "GeneratorFixture.h"
#include "base/CrtRandom.h"

namespace {

using DX_V::PCT;
using generator_tests::GeneratorsOnDevice;
using Lightning = GeneratorsOnDevice;

std::vector<float> Xs(const lightning::Bolt& bolt) {
  std::vector<float> xs;
  for (const auto& point : bolt.points) xs.push_back(point.position.x);
  return xs;
}

TEST_F(Lightning, StraightBoltDoublesItsPointsWithEachDetailLevel) {
  struct Case {
    unsigned int detail;
    std::size_t points;
  };
  for (const Case& c : {Case{0, 2}, Case{1, 4}, Case{2, 8}, Case{3, 16}}) {
    SCOPED_TRACE(c.detail);
    DS_LightningGN& bolt = Make(StraightLightning(c.detail));
    const lightning::Bolt& main = bolt.Tree().Main();
    ASSERT_EQ(c.points, main.points.size());
    EXPECT_EQ(1u, bolt.Tree().Bolts().size());
    for (const auto& point : main.points) EXPECT_FLOAT_EQ(0, point.position.y);
    // Blocks: core and tips, glow, caps.
    bolt.FrameMove(0.0f, *object);
    EXPECT_EQ(c.points + 1, object->SpriteCount(0));
    EXPECT_EQ(c.points - 1, object->SpriteCount(1));
    EXPECT_EQ(2u, object->SpriteCount(2));
  }
  // Corners cut at thirds: the first point stays, the last moves two thirds along its segment.
  const DS_LightningGN& one = Make(StraightLightning(1));
  const std::vector<float> expected{0, 100.5f, 199.5f, 250.5f};
  const std::vector<float> xs = Xs(one.Tree().Main());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(expected[i], xs[i], 1e-3f);
  // Fractions run from 1 at the start to 0 at the end.
  EXPECT_FLOAT_EQ(1.0f, one.Tree().Main().points[0].fraction);
  EXPECT_NEAR(1.0f / 3.0f, one.Tree().Main().points[2].fraction, 1e-6f);
  EXPECT_FLOAT_EQ(0.0f, one.Tree().Main().points[3].fraction);
}

TEST_F(Lightning, FirstSpritesOfATwoPointBoltInTheHold) {
  DS_LightningGN& bolt = Make(StraightLightning(0));
  bolt.FrameMove(0.0f, *object);
  bolt.FrameMove(0.4f, *object);  // 400 ms: holding, no flicker: full brightness
  ASSERT_FLOAT_EQ(1.0f, bolt.BoltIntensity(0.5f));
  // Points (0, 0) and (201, 0); T = 32 / 64; core 10 wide, glow 20.
  const std::vector<PCT> core = Vertices(0);
  ASSERT_GE(core.size(), 12u);
  struct Expected {
    float x, y, u, v;
    std::uint32_t colour;
  };
  const Expected tip[4] = {{0, -5, 0, 0, 0xFFFF0000},
                           {0, 5, 0, 1, 0xFFFF0000},
                           {-5, -5, 0.25f, 0, 0x00FF0000},
                           {-5, 5, 0.25f, 1, 0x00FF0000}};
  // u advances by (201 / 10) x 1 x T, times T.
  const Expected segment[4] = {{0, 5, 0, 1, 0xFFFF0000},
                               {0, -5, 0, 0, 0xFFFF0000},
                               {201, 5, 5.025f, 1, 0xFFFF0000},
                               {201, -5, 5.025f, 0, 0xFFFF0000}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(tip[i].x, core[i].x, 1e-4f);
    EXPECT_NEAR(tip[i].y, core[i].y, 1e-4f);
    EXPECT_NEAR(tip[i].u, core[i].u, 1e-6f);
    EXPECT_FLOAT_EQ(tip[i].v, core[i].v);
    EXPECT_EQ(tip[i].colour, core[i].colour);
    EXPECT_NEAR(segment[i].x, core[4 + i].x, 1e-4f);
    EXPECT_NEAR(segment[i].y, core[4 + i].y, 1e-4f);
    EXPECT_NEAR(segment[i].u, core[4 + i].u, 1e-5f);
    EXPECT_EQ(segment[i].colour, core[4 + i].colour);
  }
  // The spare sprite of a two-point bolt is degenerate and transparent.
  for (std::size_t i = 8; i < 12; ++i) {
    EXPECT_EQ(0u, core[i].colour >> 24);
    EXPECT_EQ(core[8].x, core[i].x);
    EXPECT_EQ(core[8].y, core[i].y);
  }
  // The glow segment is 20 wide and green; the first cap a square of side 20 at the start.
  const std::vector<PCT> glow = Vertices(1);
  EXPECT_NEAR(10, glow[0].y, 1e-4f);
  EXPECT_EQ(0xFF00FF00u, glow[0].colour);
  const std::vector<PCT> caps = Vertices(2);
  EXPECT_FLOAT_EQ(-10, caps[0].x);
  EXPECT_FLOAT_EQ(10, caps[0].y);
  EXPECT_FLOAT_EQ(10, caps[3].x);
  EXPECT_FLOAT_EQ(-10, caps[3].y);
  EXPECT_EQ(0xFF00FF00u, caps[0].colour);
}

TEST_F(Lightning, EndTipContinuesTheTextureBeyondTheLastPoint) {
  DS_LightningGN& bolt = Make(StraightLightning(1));
  bolt.FrameMove(0.0f, *object);
  bolt.FrameMove(0.4f, *object);
  // Points 0, 100.5, 199.5, 250.5: u reaches 2.5125, 4.9875 and 6.2625 (advance x T each); the
  // end tip is the third sprite of block 0, 7 long, its far end transparent.
  const std::vector<PCT> core = Vertices(0);
  ASSERT_EQ(5u, object->SpriteCount(0));
  const PCT* tip = &core[8];
  EXPECT_NEAR(250.5f, tip[0].x, 1e-3f);
  EXPECT_NEAR(257.5f, tip[2].x, 1e-3f);
  EXPECT_NEAR(5.0f, tip[0].y, 1e-4f);
  EXPECT_NEAR(3.5f, tip[2].y, 1e-4f);
  EXPECT_NEAR(6.2625f, tip[0].u, 1e-4f);
  EXPECT_NEAR(6.6125f, tip[2].u, 1e-4f);
  EXPECT_EQ(0xFFu, tip[0].colour >> 24);
  EXPECT_EQ(0u, tip[2].colour >> 24);
  // The last core segment ends where its u says.
  EXPECT_NEAR(6.2625f, core[16 + 2].u, 1e-4f);
}

TEST_F(Lightning, BrightnessThroughTheCycle) {
  DS_LightningGN& bolt = Make(StraightLightning(2));
  struct Case {
    double clock;
    float fraction;
    float intensity;
  };
  const Case cases[] = {
      {50, 1.0f, 0.0f},     // waiting
      {200, 0.6f, 1.0f},    // growing at p = 0.5: behind the front
      {200, 0.4f, 0.702f},  // ahead of it, ramping
      {200, 0.166f, 0.0f},  // a third ahead: dark
      {450, 0.3f, 1.0f},    // holding without flicker
      {800, 0.9f, 0.25f},   // half-way through the fade
      {1001, 0.9f, 0.0f},   // resting
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    bolt.SetClock(c.clock);
    EXPECT_NEAR(c.intensity, bolt.BoltIntensity(c.fraction), 1e-4f);
  }
  bolt.SetClock(200);
  EXPECT_LE(bolt.BoltIntensity(0.1f), 0.0f);
}

TEST_F(Lightning, SameShapeEveryCycleWithoutRandomShape) {
  DS_LightningGN constructor = StraightLightning(4);
  constructor.roughness.SetValue(60, nullptr);
  constructor.branches1.SetValue(3, nullptr);
  constructor.branches2.SetValue(2, nullptr);
  constructor.branchLength.SetValue(50, nullptr);
  constructor.branchAngle.SetValue(40, nullptr);
  constructor.seed.SetValue(1234, nullptr);
  constructor.restMin.SetValue(100, nullptr);
  constructor.restMax.SetValue(900, nullptr);
  for (std::uint32_t randomShape : {0u, 1u}) {
    SCOPED_TRACE(randomShape);
    constructor.randomShape.SetValue(randomShape, nullptr);
    DS_LightningGN& bolt = Make(constructor);
    std::vector<std::vector<float>> shapes{Xs(bolt.Tree().Main())};
    const std::size_t firstBolts = bolt.Tree().Bolts().size();
    EXPECT_GT(firstBolts, 1u) << "branches grew";
    double last = 0;
    for (int frame = 1; frame <= 2000 && shapes.size() < 4; ++frame) {
      bolt.FrameMove(0.01f * static_cast<float>(frame), *object);
      if (bolt.Clock() < last) shapes.push_back(Xs(bolt.Tree().Main()));
      last = bolt.Clock();
    }
    ASSERT_EQ(4u, shapes.size()) << "three new cycles";
    for (std::size_t i = 1; i < shapes.size(); ++i) {
      if (randomShape == 0) {
        EXPECT_EQ(shapes[0], shapes[i]);
      } else {
        EXPECT_NE(shapes[0], shapes[i]);
      }
    }
  }
}

TEST_F(Lightning, DrawsGlowAndCoreThroughItsMaskOverTheScene) {
  DS_LightningGN& bolt = Make(StraightLightning(2));
  bolt.FrameMove(0.4f, *object);
  device.log().Clear();
  object->Render(*layer);
  std::vector<std::string> techniques;
  for (const auto& record : device.log().records()) {
    if (const auto* call = std::get_if<gfx::recording::EffectCall>(&record)) {
      if (call->op == gfx::recording::EffectOp::SetTechnique) techniques.push_back(call->name);
    }
  }
  EXPECT_EQ((std::vector<std::string>{"BlendMask_Max", "CommonTex", "BlendMask_Max", "CommonTex"}),
            techniques);
  // Two sprite blocks into the mask, the picture quad, one block, the picture quad.
  const auto draws = device.log().DrawPositions();
  ASSERT_EQ(5u, draws.size());
  EXPECT_EQ(24u, device.log().At<gfx::recording::Draw>(draws[0]).stride);
  EXPECT_EQ(20u, device.log().At<gfx::recording::Draw>(draws[2]).stride);
  // The mask has the back buffer's size, and drawing ends on the back buffer.
  const auto targets = device.log().PositionsOf<gfx::recording::RenderTargetSet>();
  ASSERT_EQ(4u, targets.size());
  EXPECT_EQ(gfx::recording::IdOf(device.GetBackBuffer()),
            device.log().At<gfx::recording::RenderTargetSet>(targets.back()).surface);
  EXPECT_TRUE(object->NeedsBackground() == false);
}

TEST_F(Lightning, FaultyValuesStayFiniteAndBounded) {
  // Start and end at one point, no core width, no grow time and no delay.
  DS_LightningGN point = StraightLightning(3);
  point.endPoint.SetValue({0, 0, 0}, nullptr);
  point.coreWidth.SetValue(0, nullptr);
  point.growTime.SetValue(0, nullptr);
  point.delayMin.SetValue(0, nullptr);
  point.delayMax.SetValue(0, nullptr);
  point.branches1.SetValue(4, nullptr);
  point.branchLength.SetValue(50, nullptr);
  DS_LightningGN& still = Make(point);
  still.FrameMove(0.0f, *object);
  EXPECT_FLOAT_EQ(1.0f, still.BoltIntensity(0.2f)) << "no grow time: whole at once";
  for (std::size_t block = 0; block < 3; ++block) {
    for (const PCT& v : Vertices(block)) {
      ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.u) && std::isfinite(v.v));
    }
  }
  for (const PCT& v : Vertices(0)) EXPECT_FLOAT_EQ(0, v.x);

  // Huge detail and branch counts: the work and every block stay bounded.
  DS_LightningGN huge = StraightLightning(4000000000u);
  huge.roughness.SetValue(100, nullptr);
  huge.branches1.SetValue(4000000000u, nullptr);
  huge.branches2.SetValue(4000000000u, nullptr);
  huge.branches3.SetValue(4000000000u, nullptr);
  huge.branchLength.SetValue(50, nullptr);
  const auto started = std::chrono::steady_clock::now();
  DS_LightningGN& big = Make(huge);
  big.FrameMove(0.4f, *object);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  EXPECT_EQ(8192u, big.Tree().Main().points.size());
  for (std::size_t block = 0; block < 3; ++block) EXPECT_LE(object->SpriteCount(block), kMaxSprites);
  EXPECT_GT(big.Tree().Bolts().size(), 1u);

  // A detail-0 bolt's branches get no subdivision: two points each.
  DS_LightningGN flat = StraightLightning(0);
  flat.branches1.SetValue(1, nullptr);
  flat.branchLength.SetValue(50, nullptr);
  const DS_LightningGN& branched = Make(flat);
  ASSERT_EQ(2u, branched.Tree().Bolts().size());
  for (const auto& b : branched.Tree().Bolts()) EXPECT_EQ(2u, b.points.size());
}

}  // namespace
