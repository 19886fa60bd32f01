// A layer's frame: the background, the objects back to front and the switches between the
// render-target pair and the back buffer for objects that draw over what lies behind them.
#include <gtest/gtest.h>

#include "LayerFixture.h"

namespace {

using gfx::recording::Draw;
using gfx::recording::IdOf;
using gfx::recording::RenderTargetSet;
using layer_tests::LayerOnDevice;

using LayerFrame = LayerOnDevice;

// Where the picture's corners land on the target under the world transform of a draw.
base::Vector3 Projected(const gfx::recording::CallLog& log, std::size_t draw, float x, float y) {
  const base::Matrix world =
      log.TransformAt(draw, gfx::TransformState::World).value_or(base::MatrixIdentity());
  return base::TransformCoord({x, y, 0.0f}, world);
}

TEST_F(LayerFrame, ObjectNeedingTheBackgroundReadsWhatWasDrawnBehindIt) {
  const auto front = Object("front", false);
  const auto reader = Object("reader", true);
  const auto behind = Object("behind", false);
  RenderFrame({front, reader, behind});  // the first object ends on top

  ASSERT_EQ(3u, seen.size());
  EXPECT_EQ("behind", seen[0].name);
  EXPECT_EQ("reader", seen[1].name);
  EXPECT_EQ("front", seen[2].name);

  // Behind: into a render target, picture stretched over it (mode 3), picture as scene.
  ASSERT_NE(nullptr, seen[0].target);
  EXPECT_EQ(3, seen[0].mode);
  EXPECT_EQ(picture.get(), seen[0].scene);
  // The reader: into the back buffer with the user's placement, reading that target.
  EXPECT_EQ(nullptr, seen[1].target);
  EXPECT_EQ(seen[0].target, seen[1].scene);
  EXPECT_EQ(1, seen[1].mode);
  // In front: the back buffer, the picture as scene again.
  EXPECT_EQ(nullptr, seen[2].target);
  EXPECT_EQ(picture.get(), seen[2].scene);

  // The background went into the target, cleared first, stretched over the whole target.
  const auto& log = device.log();
  const auto targets = log.PositionsOf<RenderTargetSet>();
  const auto draws = log.DrawPositions();
  ASSERT_GE(targets.size(), 2u);
  ASSERT_EQ(5u, draws.size()) << "background and four border bars";
  EXPECT_LT(targets.front(), draws[0]);
  EXPECT_NE(IdOf(device.GetBackBuffer()), log.At<RenderTargetSet>(targets.front()).surface);
  EXPECT_GT(targets.back(), draws[0]);
  EXPECT_EQ(IdOf(device.GetBackBuffer()), log.At<RenderTargetSet>(targets.back()).surface);
  EXPECT_EQ(IdOf(picture), log.TextureAt(draws[0], 0));
  const base::Vector3 corner = Projected(log, draws[0], 1600.0f, 600.0f);
  EXPECT_NEAR(800.0f, corner.x, 1e-3f);
  EXPECT_NEAR(600.0f, corner.y, 1e-3f);
  // The border bars are drawn over the back buffer afterwards.
  EXPECT_GT(draws[1], targets.back());
}

TEST_F(LayerFrame, InvisibleObjectNeedingTheBackgroundStillEndsThePasses) {
  const auto front = Object("front", false);
  const auto hidden = Object("hidden", true);
  hidden->visible = false;
  const auto behind = Object("behind", false);
  RenderFrame({front, hidden, behind});

  ASSERT_EQ(2u, seen.size());
  EXPECT_EQ("behind", seen[0].name);
  EXPECT_NE(nullptr, seen[0].target);
  EXPECT_EQ("front", seen[1].name);
  EXPECT_EQ(nullptr, seen[1].target);
  EXPECT_EQ(1, seen[1].mode);
  const auto targets = device.log().PositionsOf<RenderTargetSet>();
  ASSERT_FALSE(targets.empty());
  EXPECT_EQ(IdOf(device.GetBackBuffer()), device.log().At<RenderTargetSet>(targets.back()).surface);
}

TEST_F(LayerFrame, WithoutSuchObjectsEverythingGoesStraightToTheBackBuffer) {
  RenderFrame({Object("front", false), Object("behind", false)});

  EXPECT_EQ(0u, device.log().Count<RenderTargetSet>());
  ASSERT_EQ(2u, seen.size());
  for (const auto& s : seen) {
    EXPECT_EQ(nullptr, s.target) << s.name;
    EXPECT_EQ(picture.get(), s.scene) << s.name;
    EXPECT_EQ(1, s.mode) << s.name;
  }
  // Fit: the 1600 x 600 picture shows as 800 x 300 between bars of 150.
  const auto draws = device.log().DrawPositions();
  ASSERT_FALSE(draws.empty());
  const base::Vector3 topLeft = Projected(device.log(), draws[0], 0.0f, 0.0f);
  const base::Vector3 bottomRight = Projected(device.log(), draws[0], 1600.0f, 600.0f);
  EXPECT_NEAR(150.0f, topLeft.y, 1e-3f);
  EXPECT_NEAR(800.0f, bottomRight.x, 1e-3f);
  EXPECT_NEAR(450.0f, bottomRight.y, 1e-3f);
}

TEST_F(LayerFrame, TwoReadersChainThroughBothTargets) {
  const auto top = Object("top", true);
  const auto middle = Object("middle", true);
  RenderFrame({top, middle});

  ASSERT_EQ(2u, seen.size());
  // The middle reader draws into the other target, reading the first; the top one reads
  // what the middle one drew and draws into the back buffer.
  ASSERT_NE(nullptr, seen[0].target);
  ASSERT_NE(nullptr, seen[0].scene);
  EXPECT_NE(seen[0].target, seen[0].scene);
  EXPECT_EQ(3, seen[0].mode);
  EXPECT_EQ(nullptr, seen[1].target);
  EXPECT_EQ(seen[0].target, seen[1].scene);
  EXPECT_EQ(1, seen[1].mode);
}

TEST_F(LayerFrame, WithoutRenderTargetsReadersDrawIntoTheBackBuffer) {
  layer->OnDeviceLost();  // the pair's textures are gone
  device.log().Clear();
  RenderFrame({Object("reader", true), Object("behind", false)});

  EXPECT_EQ(0u, device.log().Count<RenderTargetSet>());
  ASSERT_EQ(2u, seen.size());
  for (const auto& s : seen) {
    EXPECT_EQ(nullptr, s.target) << s.name;
    EXPECT_EQ(1, s.mode) << s.name;
  }
  // No target was drawn into: the reader gets the picture, not nothing.
  EXPECT_EQ(picture.get(), seen[1].scene);
}

}  // namespace
