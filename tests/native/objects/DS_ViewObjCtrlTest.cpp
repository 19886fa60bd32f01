// The view control: its clock, edges and fractions kept in step, placement, random points and
// what a copy keeps.
#include "objects/DS_ViewObjCtrl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "base/CrtRandom.h"
#include "objects/SpriteTestFamily.h"

namespace sprite_tests {
namespace {

using ViewObjCtrl = SpriteFixture;

// The table's first three rows follow step = rawStep × speed / 25, with rawStep capped at 0.1 s. A
// first frame at 37.5 s gives 0.1 × 50 / 25 = 0.2. A 5 s stall at speed 100 adds 0.1 × 100 / 25 =
// 0.4 on top of the first frame's 0.4, so animationTime is 0.8. Speed 0 keeps the real 0.05 s step
// but moves no animation.
TEST_F(ViewObjCtrl, TheClockClampsScalesAndRunsOnWhenTimeGoesBack) {
  struct Case {
    const char* what;
    std::uint32_t speed;
    std::vector<float> times;
    float rawStep, step, animationTime;
  };
  const Case cases[] = {
      {"first frame at 37.5 s", 50, {37.5f}, 0.1f, 0.2f, 0.2f},
      {"a stall of 5 s at speed 100", 100, {1.0f, 6.0f}, 0.1f, 0.4f, 0.8f},
      {"speed 0 freezes the animation, not rawStep", 0, {0.05f, 0.1f}, 0.05f, 0.0f, 0.0f},
      {"time going backwards", 50, {0.15f, 0.1f}, 0.05f, 0.05f, 0.2f},
  };
  // Each case gets a fresh TestSprites, so no clock state carries from one row to the next.
  for (const Case& c : cases) {
    TestSprites sprites;
    sprites.speed.SetValueQuietly(c.speed);
    for (float time : c.times) sprites.AdvanceTime(time);
    EXPECT_FLOAT_EQ(c.rawStep, sprites.rawStep) << c.what;
    EXPECT_FLOAT_EQ(c.step, sprites.step) << c.what;
    EXPECT_FLOAT_EQ(c.animationTime, sprites.animationTime) << c.what;
    // lastTime always ends at the last time fed in, even when that time is earlier than the one
    // before.
    EXPECT_FLOAT_EQ(c.times.back(), sprites.lastTime) << c.what;
  }
}

// Edges are the fraction times the 1024×768 picture, truncated: 0.25 × 1024 = 256, 0.75 × 1024 =
// 768, and 0.1 × 768 = 76.8 becomes 76. The fractions are then rewritten from those whole edges.
TEST_F(ViewObjCtrl, LayoutTruncatesEdgesAndTheFractionsFollowThem) {
  TestSprites sprites;
  sprites.viewLeft = 0.25f;
  sprites.viewRight = 0.75f;
  sprites.viewTop = 0.1f;
  sprites.viewBottom = 0.9f;
  sprites.UpdateLayout();
  EXPECT_EQ(256, sprites.viewRect.left.Value());
  EXPECT_EQ(768, sprites.viewRect.right.Value());
  EXPECT_EQ(76, sprites.viewRect.top.Value());
  // 0.9 x 768 = 691.2; the 614.4 one might expect is the height (0.9 - 0.1) x 768, not an edge.
  EXPECT_EQ(691, sprites.viewRect.bottom.Value());
  // After truncation the top fraction is 76/768, no longer the 0.1 that was set.
  EXPECT_FLOAT_EQ(76.0f / 768, sprites.viewTop);
  EXPECT_FLOAT_EQ(691.0f / 768, sprites.viewBottom);

  // A picture twice the size keeps the placement.
  SetPicture(2048, 1536);
  // Placement is rebuilt from the snapped fractions, not the first ones. The top is 76/768 × 1536
  // = 152, where 0.1 × 1536 would have given 153. The bottom is 691/768 × 1536 = 1382.
  sprites.UpdateLayout();
  EXPECT_EQ(512, sprites.viewRect.left.Value());
  EXPECT_EQ(1536, sprites.viewRect.right.Value());
  EXPECT_EQ(152, sprites.viewRect.top.Value());
  EXPECT_EQ(1382, sprites.viewRect.bottom.Value());
  EXPECT_FLOAT_EQ(152.0f, sprites.TopEdge());
}

// Setting an edge divides it by the picture size: 512 / 1024 = 0.5 and 192 / 768 = 0.25.
TEST_F(ViewObjCtrl, AnEdgeChangeMovesItsFractionUnlessThePictureHasNoSize) {
  TestSprites sprites;
  sprites.viewRect.left.SetValue(512, nullptr);
  EXPECT_FLOAT_EQ(0.5f, sprites.viewLeft);
  sprites.viewRect.bottom.SetValue(192, nullptr);
  EXPECT_FLOAT_EQ(0.25f, sprites.viewBottom);

  // With a zero-sized picture the fractions stay as they were (left keeps 0.5, top keeps 0)
  // instead of taking a division by zero.
  SetPicture(0, 0);
  sprites.viewRect.left.SetValue(100, nullptr);
  sprites.viewRect.top.SetValue(100, nullptr);
  EXPECT_FLOAT_EQ(0.5f, sprites.viewLeft);
  EXPECT_FLOAT_EQ(0.0f, sprites.viewTop);
  EXPECT_TRUE(std::isfinite(sprites.viewTop));
}

// Out-of-range fractions map to integer edges without overflow. NaN becomes 0, 1e30 becomes
// INT_MAX, and -1e30 becomes INT_MIN.
TEST_F(ViewObjCtrl, FractionsFromADocumentThatDoNotFitAnIntegerSaturate) {
  TestSprites sprites;
  sprites.viewLeft = std::numeric_limits<float>::quiet_NaN();
  sprites.viewRight = 1e30f;
  sprites.viewTop = -1e30f;
  sprites.UpdateLayout();
  EXPECT_EQ(0, sprites.viewRect.left.Value());
  EXPECT_EQ(std::numeric_limits<int>::max(), sprites.viewRect.right.Value());
  EXPECT_EQ(std::numeric_limits<int>::min(), sprites.viewRect.top.Value());
}

// A clone copies the plain fields and speed. It rebuilds its edges from the fractions (0.5 × 1024
// = 512, not the stored 3) and starts with animationTime and lastTime at 0.
TEST_F(ViewObjCtrl, ACopyHasItsOwnObserversEdgesFromFractionsAndAFreshClock) {
  TestSprites original;
  original.name = u"school";
  original.flag = true;
  original.speed.SetValueQuietly(80);
  original.viewLeft = 0.5f;
  original.viewRect.left.SetValueQuietly(3);  // as read: disagrees with the fraction
  original.AdvanceTime(1.0f);
  auto copy = original.Clone();
  EXPECT_EQ(u"school", copy->name);
  EXPECT_TRUE(copy->flag);
  EXPECT_EQ(80u, copy->speed.Value());
  EXPECT_EQ(512, copy->viewRect.left.Value()) << "the fractions win";
  EXPECT_EQ(0.0f, copy->animationTime);
  EXPECT_EQ(0.0f, copy->lastTime);

  copy->viewRect.left.SetValue(256, nullptr);
  EXPECT_FLOAT_EQ(0.25f, copy->viewLeft);
  EXPECT_FLOAT_EQ(0.5f, original.viewLeft) << "the copy's edges are not bound to the original";
  original.viewRect.right.SetValue(512, nullptr);
  EXPECT_FLOAT_EQ(1.0f, copy->viewRight);
}

// The quad runs left-bottom, left-top, right-bottom, right-top, all at z 1. u follows the x side
// and v is 1 at the bottom (y 768) and 0 at the top.
TEST_F(ViewObjCtrl, PlacementQuadAndRandomPoints) {
  TestSprites sprites;
  std::array<PlacementVertex, 4> quad;
  sprites.GetPlacementQuad(quad);
  const PlacementVertex expected[4] = {
      {0, 768, 1, 0, 1}, {0, 0, 1, 0, 0}, {1024, 768, 1, 1, 1}, {1024, 0, 1, 1, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(expected[i].x, quad[i].x) << i;
    EXPECT_EQ(expected[i].y, quad[i].y) << i;
    EXPECT_EQ(expected[i].z, quad[i].z) << i;
    EXPECT_EQ(expected[i].u, quad[i].u) << i;
    EXPECT_EQ(expected[i].v, quad[i].v) << i;
  }

  // A sprite wider than the view: the bounds cross and the point falls between them.
  sprites.viewLeft = 0.25f;
  sprites.viewRight = 0.5f;
  // RandomPointInViewInset draws from the global generator seeded here. A separate CrtRandom with
  // the same seed replays the two draws, each divided by 32767.
  base::SRand(7);
  base::CrtRandom same(7);
  const float rx = static_cast<float>(same.Next()) / 32767, ry = static_cast<float>(same.Next()) / 32767;
  const base::Vector3 point = sprites.RandomPointInViewInset(200, 10);
  // The x inset of 200 moves both edges inward: 256 + 200 = 456 and 512 − 200 = 312. The start
  // passes the end, so x = 456 + rx × (312 − 456). The y inset of 10 gives the range 10 to 758 on
  // the 768 picture.
  EXPECT_FLOAT_EQ(456 + rx * (312 - 456), point.x);
  EXPECT_FLOAT_EQ(10 + ry * (758 - 10), point.y);
  EXPECT_EQ(0.0f, point.z);
}

}  // namespace
}  // namespace sprite_tests
