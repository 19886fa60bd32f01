// Static sprites, flowers and discharges: the rotated bounding box, the placement quad and
// marker mode of the runtime object, the flower's pivot and the discharge's random frames.
#include "objects/DS_StatObjConstructor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "SpriteFamilyTesting.h"
#include "objects/DS_DischargeConstructor.h"
#include "objects/DS_FlowerConstructor.h"
#include "objects/SlantAxis.h"
#include "render/DS_SpriteArrayObj.h"

namespace sprites::testing {
namespace {

using StaticSpriteTest = SpriteFamilyTest;

// 80 pixels long at scale 1 on a picture four times as wide as high: half extents 40 and 10.
void Configure(DS_StatObjConstructor& sprite, std::uint32_t rotation, int centreX, int centreY) {
  sprite.spriteSize.SetValueQuietly(80);
  sprite.rotation.SetValueQuietly(rotation);
  sprite.spriteRect.centerX.SetValueQuietly(centreX);
  sprite.spriteRect.centerY.SetValueQuietly(centreY);
}

TEST_F(StaticSpriteTest, TheRectangleBecomesTheRotatedBoundingBox) {
  struct Case {
    std::uint32_t rotation;
    int left, right, top, bottom;
  };
  const Case cases[] = {
      {0, 160, 240, 90, 110},
      {90, 190, 210, 60, 140},  // in float the rotation's tiny cosine does not reach a pixel
      {180, 160, 240, 90, 110},
      {45, 164, 235, 64, 135},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    DS_StatObjConstructor sprite;
    Configure(sprite, c.rotation, 200, 100);
    const SpriteParticle particle = NewParticle(sprite, 0.25f);
    EXPECT_FLOAT_EQ(200, particle.position.x);
    EXPECT_FLOAT_EQ(100, particle.position.y);
    EXPECT_EQ(c.left, sprite.spriteRect.left.Value());
    EXPECT_EQ(c.right, sprite.spriteRect.right.Value());
    EXPECT_EQ(c.top, sprite.spriteRect.top.Value());
    EXPECT_EQ(c.bottom, sprite.spriteRect.bottom.Value());
  }
}

TEST_F(StaticSpriteTest, ABoxBeyondTheIntegerRangeSaturates) {
  struct Case {
    float scale;
    int left, right;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {{1e30f, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
                        {nan, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    DS_StatObjConstructor sprite;
    Configure(sprite, 0, 200, 100);
    sprite.scaleMin = sprite.scaleMax = c.scale;
    NewParticle(sprite, 0.25f);
    EXPECT_EQ(c.left, sprite.spriteRect.left.Value());
    EXPECT_EQ(c.right, sprite.spriteRect.right.Value());
  }
}

TEST_F(StaticSpriteTest, TheRuntimeObjectMarksAndPlacesBySpriteRect) {
  DS_StatObjConstructor sprite;
  Configure(sprite, 90, 200, 100);
  Place(sprite, 0, 1, 0, 1);
  const auto object = std::dynamic_pointer_cast<DS_SpriteArrayObj>(sprite.CreateObject());
  ASSERT_NE(nullptr, object);
  EXPECT_EQ(1, object->MarkerMode());
  std::array<PlacementVertex, 4> quad;
  object->Sprites().GetPlacementQuad(quad);
  // Corners of the sprite's own box, not of the view: left-bottom, left-top, right-bottom,
  // right-top. The box is that of a square sprite here (no texture, aspect 1).
  const auto& rect = static_cast<const DS_StatObjConstructor&>(object->Sprites()).spriteRect;
  EXPECT_FLOAT_EQ(static_cast<float>(rect.left.Value()), quad[0].x);
  EXPECT_FLOAT_EQ(static_cast<float>(rect.bottom.Value()), quad[0].y);
  EXPECT_FLOAT_EQ(static_cast<float>(rect.right.Value()), quad[3].x);
  EXPECT_FLOAT_EQ(static_cast<float>(rect.top.Value()), quad[3].y);
  EXPECT_NE(1000.0f, quad[3].x);
  EXPECT_FLOAT_EQ(1, quad[2].u);
  EXPECT_FLOAT_EQ(1, quad[2].v);
  // Static sprites do not move.
  const base::Vector3 before = object->Particles().front().position;
  object->FrameMove(0.5f);
  object->FrameMove(1.0f);
  EXPECT_EQ(before, object->Particles().front().position);
}

TEST_F(StaticSpriteTest, AFlowerPivotsAboutItsBase) {
  DS_FlowerConstructor flower;
  Configure(flower, 0, 200, 100);
  flower.swayAmplitude = 10;
  SpriteParticle particle = NewParticle(flower, 2.0f);  // a tall picture: hh 40, hw 20
  ASSERT_FLOAT_EQ(40, particle.halfHeight);
  for (int frame = 0; frame < 8; ++frame) {
    Tick(flower, particle, 0.2f);
    const float e = particle.up.x;
    EXPECT_LE(std::fabs(e), std::tan(10 * kPi / 180) + 1e-5);
    // The base (centre minus hh along up) stays where the upright flower's base was.
    EXPECT_NEAR(200, particle.position.x + e * 40, 1e-3);
    EXPECT_FLOAT_EQ(100, particle.position.y);
  }
}

TEST_F(StaticSpriteTest, ADischargeJumpsToAnotherFrameAndStopsWithoutOne) {
  DS_DischargeConstructor discharge;
  for (const std::uint32_t frames : {0u, 1u}) {
    discharge.frameCount = frames;
    EXPECT_EQ(0u, discharge.NextFrame(0)) << frames;
    EXPECT_EQ(0u, discharge.NextFrame(3)) << frames;
  }
  discharge.frameCount = 4;
  std::set<unsigned> seen;
  unsigned frame = 0;
  for (int i = 0; i < 40; ++i) {
    const unsigned next = discharge.NextFrame(frame);
    EXPECT_NE(frame, next);
    EXPECT_LT(next, 4u);
    seen.insert(next);
    frame = next;
  }
  EXPECT_EQ(4u, seen.size());
}

}  // namespace
}  // namespace sprites::testing
