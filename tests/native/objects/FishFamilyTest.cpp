// Fish, birds and ghosts: facing the way they swim, turning outside the view, the birds'
// minimum speeds and the ghosts' pulse.
#include "objects/DS_FishConstructor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "SpriteFamilyTesting.h"
#include "objects/DS_BirdConstructor.h"
#include "objects/DS_GhostConstructor.h"

namespace sprites::testing {
namespace {

using FishTest = SpriteFamilyTest;

// Placed over 0.1 to 0.9 of the 1000-pixel picture, the view runs from x = 100 to 900, and
// spriteSize 40 gives a half width of 20. A negative halfWidth is how the fish is drawn mirrored,
// so this one starts mirrored and swims left at 30 per unit of time.
TEST_F(FishTest, AFishSwimmingLeftIsMirroredUntilItTurnsOutsideTheView) {
  DS_FishConstructor fish;
  fish.spriteSize.SetValueQuietly(40);
  Place(fish, 0.1f, 0.9f, 0, 1);  // left edge at x = 100
  SpriteParticle particle = NewParticle(fish, 0.5f);
  particle.velocity = {-30, 0, 0};
  particle.halfWidth = -std::fabs(particle.halfWidth);
  particle.timer = 1e6f;  // no new course during the test
  particle.position = {125, 250, 0};
  const float hw = std::fabs(particle.halfWidth);
  ASSERT_FLOAT_EQ(20, hw);

  Tick(fish, particle, 0.1f);  // x 122: still partly inside
  EXPECT_LT(particle.halfWidth, 0) << "drawn mirrored";
  EXPECT_FLOAT_EQ(-30, particle.velocity.x);
  // At x = 81 the right side sits at 101, one pixel inside the view. The 0.1 step moves the fish 3
  // to x = 78, putting the right side at 98, left of 100, and only then does the fish turn.
  particle.position.x = 100 - hw + 1;  // just not entirely out
  Tick(fish, particle, 0.1f);          // x 78: entirely left of the view
  EXPECT_FLOAT_EQ(30, particle.velocity.x) << "turned right";
  EXPECT_FLOAT_EQ(hw, particle.halfWidth) << "drawn unmirrored";
}

TEST_F(FishTest, TheInitialHeadingDecidesTheMirroring) {
  DS_FishConstructor fish;
  fish.spriteSize.SetValueQuietly(40);
  Place(fish, 0, 1, 0, 1);
  for (int i = 0; i < 20; ++i) {
    const SpriteParticle particle = NewParticle(fish);
    // For every new particle, the sign of the horizontal speed and the sign of halfWidth must
    // agree, so a fish heading left always starts mirrored.
    EXPECT_EQ(particle.velocity.x < 0, particle.halfWidth < 0) << i;
    EXPECT_LE(std::fabs(particle.velocity.x), 80);
    EXPECT_LE(std::fabs(particle.velocity.y), 50);
  }
}

TEST_F(FishTest, TopAndBottomTurnTheFishAsSoonAsItTouches) {
  DS_FishConstructor fish;
  fish.spriteSize.SetValueQuietly(40);
  Place(fish, 0, 1, 0, 1);
  SpriteParticle particle = NewParticle(fish);
  particle.timer = 1e6f;
  particle.velocity = {10, -20, 0};
  // With its top at y = 1 and vy = -20, the 0.1 step carries the fish 2 pixels up past 0, so the
  // tick flips vy. The second half repeats this at the bottom edge of 500.
  particle.position = {500, particle.halfHeight + 1, 0};
  Tick(fish, particle, 0.1f);
  EXPECT_FLOAT_EQ(20, particle.velocity.y);
  particle.position.y = 500 - particle.halfHeight - 1;
  Tick(fish, particle, 0.1f);
  EXPECT_FLOAT_EQ(-20, particle.velocity.y);
}

TEST_F(FishTest, ANewCourseOnceASecondKeepsTheHeading) {
  DS_FishConstructor fish;
  Place(fish, 0, 1, 0, 1);
  int changes = 0;
  for (int trial = 0; trial < 20; ++trial) {
    SpriteParticle particle = NewParticle(fish);
    particle.position = {500, 250, 0};
    particle.velocity = {-40, 5, 0};
    // A timer more than a second old makes the tick draw a new course and reset the timer to the
    // current time, which the next check requires.
    particle.timer = fish.lastTime - 1.5f;  // over a second ago
    Tick(fish, particle, 0.01f);
    EXPECT_FLOAT_EQ(fish.lastTime, particle.timer);
    EXPECT_LE(particle.velocity.x, 0) << "still heading left";
    if (particle.velocity.x != -40) ++changes;
  }
  // The bounds 4 and 16 leave room for the seeded draws around the expected 10 changes in 20
  // trials.
  EXPECT_GT(changes, 3) << "about half the coins change the course";
  EXPECT_LT(changes, 17);
}

TEST_F(FishTest, ABirdsSmallVerticalSpeedIsPushedDownward) {
  struct Case {
    float vy, expected;
  };
  // maxSpeedY 50: below 35 in size, vy becomes 35 + vy x 0.3 / 0.7.
  const Case cases[] = {{-10, 35 - 10 * 0.3f / 0.7f}, {10, 35 + 10 * 0.3f / 0.7f}, {-40, -40}, {45, 45}};
  // Worked for -10: 35 - 10 x 0.3 / 0.7 = 35 - 4.286 = 30.714, the figure checked after the loop.
  // The cases -40 and 45 are already at least 35 in size and pass unchanged.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vy);
    DS_BirdConstructor bird;
    bird.speed.SetValueQuietly(0);  // no motion: only the speed rules act
    Place(bird, 0, 1, 0, 1);
    SpriteParticle particle = NewParticle(bird);
    particle.timer = 1e6f;
    particle.position = {500, 250, 0};
    particle.velocity = {-80, c.vy, 0};
    Tick(bird, particle, 0.1f);
    EXPECT_NEAR(c.expected, particle.velocity.y, 1e-4);
  }
  EXPECT_NEAR(30.714f, 35 - 10 * 0.3f / 0.7f, 1e-3);
}

// A horizontal speed of 5 in either direction is raised to at least 56, which is 70 % of the
// maximum 80, and its sign is kept.
TEST_F(FishTest, BirdsKeepSeventyPercentOfTheirHorizontalMaximum) {
  DS_BirdConstructor bird;
  bird.speed.SetValueQuietly(0);
  Place(bird, 0, 1, 0, 1);
  for (const float vx : {-5.0f, 5.0f}) {
    SpriteParticle particle = NewParticle(bird);
    particle.timer = 1e6f;
    particle.position = {500, 250, 0};
    particle.velocity = {vx, 40, 0};
    Tick(bird, particle, 0.1f);
    EXPECT_GE(std::fabs(particle.velocity.x), 56);
    EXPECT_LE(std::fabs(particle.velocity.x), 80);
    EXPECT_EQ(vx < 0, particle.velocity.x < 0) << "same heading";
  }
}

TEST_F(FishTest, GhostsStartAtRandomOpacitiesAndPulse) {
  DS_GhostConstructor ghost;
  Place(ghost, 0, 1, 0, 1);
  EXPECT_FLOAT_EQ(0.66f, ghost.pulseSpeed);
  // A stored transparency of 50 % yields the alpha 127, which is later scaled by each particle's
  // opacity.
  EXPECT_EQ(127, ghost.transparency.Derived()) << "50 % transparent";
  SpriteParticle particle = NewParticle(ghost);
  EXPECT_GE(particle.opacity, 0);
  EXPECT_LE(particle.opacity, 1);
  particle.timer = 1e6f;
  particle.opacity = 0.5f;
  particle.pulseDir = 0.66f;
  // Opacity 0.5 rising at pulseDir 0.66 for 0.1 gives 0.566. The colour's top byte is then 127 x
  // 0.566 = 71.9, truncated to 71.
  Tick(ghost, particle, 0.1f);
  EXPECT_NEAR(0.566f, particle.opacity, 1e-4);
  EXPECT_EQ(static_cast<std::uint32_t>(127 * 0.566f), particle.colour >> 24);
}

}  // namespace
}  // namespace sprites::testing
