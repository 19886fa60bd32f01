// Lighting flashes, god rays, sparkles, fog and grass: fading, slanting, growing with the
// opacity, bouncing and swaying, and the guards against horizontal axes and a picture width
// of 0.
#include <gtest/gtest.h>

#include <cmath>

#include "SpriteFamilyTesting.h"
#include "objects/DS_FogConstructor.h"
#include "objects/DS_GodRayConstructor.h"
#include "objects/DS_GrassConstructor.h"
#include "objects/DS_LightingConstructor.h"
#include "objects/DS_SparkleConstructor.h"
#include "objects/SlantAxis.h"

namespace sprites::testing {
namespace {

using LightAndPlantTest = SpriteFamilyTest;

// A flash loses opacity at 6 per unit of time, so each 1/24 frame takes off 0.25. Three frames
// leave 0.25, the fourth reaches 0, and after that the opacity stays clamped at 0 with an alpha
// byte of 0.
TEST_F(LightAndPlantTest, AFlashFadesOutInASixthOfAUnitOfAnimationTime) {
  DS_LightingConstructor lighting;
  lighting.spriteSize.SetValueQuietly(100);
  Place(lighting, 0, 1, 0, 1);
  SpriteParticle particle = NewParticle(lighting);
  EXPECT_FLOAT_EQ(0, particle.opacity) << "a flash starts dark";
  particle.opacity = 1;
  particle.timer = 1e6f;  // no flicker
  const float frame = 1.0f / 24;
  for (int i = 0; i < 3; ++i) Tick(lighting, particle, frame);
  EXPECT_NEAR(0.25f, particle.opacity, 1e-4);
  Tick(lighting, particle, frame);
  EXPECT_NEAR(0, particle.opacity, 1e-5);
  Tick(lighting, particle, frame);
  EXPECT_EQ(0, particle.opacity) << "never below 0";
  EXPECT_EQ(0u, particle.colour >> 24);
}

TEST_F(LightAndPlantTest, FlashesStayInsideTheirViewAndLeanAtMostAnEighthTurn) {
  DS_LightingConstructor lighting;
  lighting.spriteSize.SetValueQuietly(100);
  Place(lighting, 0.2f, 0.8f, 0.2f, 0.8f);
  for (int i = 0; i < 30; ++i) {
    const SpriteParticle particle = NewParticle(lighting);
    EXPECT_GE(particle.position.x, 200 + particle.halfWidth - 1e-3);
    EXPECT_LE(particle.position.x, 800 - particle.halfWidth + 1e-3);
    EXPECT_LE(std::fabs(particle.up.x), std::sin(kPi / 8) + 1e-5);
    EXPECT_NEAR(1, std::fabs(particle.right.x), 1 - std::cos(kPi / 8) + 1e-5);
  }
}

TEST_F(LightAndPlantTest, GodRaysSlantByTheirAngleAndNeverLieFlat) {
  struct Case {
    std::uint32_t rayAngle;
    float upX;
  };
  // Angles of 0, 180 and 360 are held at 179 degrees, so up.x takes the finite cotangent of 179
  // instead of an infinite one.
  const float flat = 1 / std::tan(179 * kPi / 180);  // the flattest slant kept
  // Each expected up.x is the cotangent of 180 minus the ray angle taken modulo 180. For example,
  // 80 gives cot 100, and 260 reduces to 80 and so gives the same value.
  const Case cases[] = {
      {90, 0},
      {80, 1 / std::tan(100 * kPi / 180)},
      {100, 1 / std::tan(80 * kPi / 180)},
      {260, 1 / std::tan(100 * kPi / 180)},  // 360 - 260 degrees, as before
      {0, flat},
      {180, flat},
      {360, flat},
      {4000000000u, 1 / std::tan((180 - std::fmod(4000000000.0f, 180.0f)) * kPi / 180)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rayAngle);
    DS_GodRayConstructor rays;
    rays.rayAngle.SetValueQuietly(c.rayAngle);
    rays.spriteSize.SetValueQuietly(60);
    Place(rays, 0, 1, 0, 1);
    const SpriteParticle particle = NewParticle(rays);
    EXPECT_TRUE(std::isfinite(particle.up.x));
    // The tolerance grows with the size of the expected value, because the near-flat cases give
    // large cotangents. The half width of 30 is half the spriteSize of 60.
    EXPECT_NEAR(c.upX, particle.up.x, 1e-3 * std::max(1.0f, std::fabs(c.upX)));
    EXPECT_FLOAT_EQ(30, particle.halfWidth);
    EXPECT_FLOAT_EQ(250, particle.halfHeight) << "as tall as the picture";
  }
}

// The pulse raises opacity from 0.5 by pulseSpeed 1 x 0.1 to 0.6. Both half sizes are then derived
// from that opacity, here 16 and 14.8.
TEST_F(LightAndPlantTest, ASparkleGrowsWithItsOpacity) {
  DS_SparkleConstructor sparkle;
  EXPECT_TRUE(sparkle.flag);
  sparkle.spriteSize.SetValueQuietly(40);
  sparkle.pulseSpeed = 1;
  Place(sparkle, 0, 1, 0, 1);
  SpriteParticle particle = NewParticle(sparkle);
  particle.opacity = 0.5f;
  particle.pulseDir = 1;
  Tick(sparkle, particle, 0.1f);
  ASSERT_NEAR(0.6f, particle.opacity, 1e-4);
  // b = 20: hw = 10 x 1.6, hh = 10 + 0.6 x hw / 2.
  EXPECT_NEAR(16, particle.halfWidth, 1e-3);
  EXPECT_NEAR(10 + 0.6f * 16 / 2, particle.halfHeight, 1e-3);
}

TEST_F(LightAndPlantTest, FogBouncesItsCentreInsideTheViewAndKeepsTurning) {
  DS_FogConstructor fog;
  EXPECT_FLOAT_EQ(0.2f, fog.pulseMin);
  // The view starts at x = 500, so a centre at 498 is already outside it. The bounce is decided by
  // the centre, not by the sprite's sides.
  Place(fog, 0.5f, 1, 0, 1);
  SpriteParticle particle = NewParticle(fog);
  particle.position = {498, 250, 0};
  particle.velocity = {-30, 0, 0};
  // spin holds the cosine and sine of a turn of 0.004 radians per frame, so right.y reads sin
  // 0.004 after one frame and sin 0.008 after two.
  particle.spin = {std::cos(0.004f), std::sin(0.004f)};
  Tick(fog, particle, 0.1f);
  EXPECT_FLOAT_EQ(30, particle.velocity.x) << "its centre left the view";
  EXPECT_NEAR(std::sin(0.004f), particle.right.y, 1e-6);
  Tick(fog, particle, 0.1f);
  EXPECT_NEAR(std::sin(0.008f), particle.right.y, 1e-6);
}

TEST_F(LightAndPlantTest, GrassStandsOnTheBottomEdgeAndSwaysAboutItsBase) {
  DS_GrassConstructor grass;
  grass.spriteSize.SetValueQuietly(60);
  // The view's bottom is 0.8 of 500, which is y = 400. With 30 from the centre to the base, the
  // blade's centre sits at 370 so that its base stands on that edge.
  Place(grass, 0, 1, 0, 0.8f);
  SpriteParticle particle = NewParticle(grass, 2.0f);
  EXPECT_FLOAT_EQ(400 - 30, particle.position.y);
  // velocity.z is read as the blade's base x. Each frame, the centre plus 30 along the up axis
  // must land back on that base, so the sway pivots about the base while the tilt stays within 3
  // degrees.
  const float base = particle.velocity.z;
  for (int frame = 0; frame < 10; ++frame) {
    Tick(grass, particle, 0.3f);
    EXPECT_LE(std::fabs(particle.up.x), std::tan(3 * kPi / 180) + 1e-5);
    EXPECT_NEAR(base, particle.position.x + particle.up.x * 30, 1e-3);
  }
}

TEST_F(LightAndPlantTest, GrassKeepsFiniteAxesWithoutAPictureWidthOrWithAHugeSway) {
  DS_GrassConstructor grass;
  grass.spriteSize.SetValueQuietly(60);
  grass.swayAmplitude = 1e6f;
  Place(grass, 0, 1, 0, 1);
  SpriteParticle particle = NewParticle(grass);
  // The width drops to 0 only after the particle is made, so only the per-frame sway meets it,
  // together with a sway amplitude of 1e6.
  resources::TheRenderContext().pictureWidth = 0;
  for (int frame = 0; frame < 20; ++frame) {
    Tick(grass, particle, 0.05f);
    ASSERT_TRUE(std::isfinite(particle.up.x)) << frame;
    ASSERT_TRUE(std::isfinite(particle.position.x)) << frame;
  }
}

TEST(SlantAxis, AnglesAreTakenModuloAHalfTurnWithinOneDegreeOfFlat) {
  struct Case {
    float angle, kept;
  };
  // Angles are reduced modulo 180 and then held between 1 and 179. So -1 becomes 179, both 180 and
  // 540 reduce to 0 and become 1, and 270 becomes 90.
  const Case cases[] = {{90, 90}, {0, 1}, {180, 1}, {179.5f, 179}, {-90, 90}, {270, 90}, {-1, 179}, {540, 1}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.kept, KeepSlanted(c.angle)) << c.angle;
  // A NaN angle falls back to 90.
  EXPECT_FLOAT_EQ(90, KeepSlanted(std::nanf("")));
}

}  // namespace
}  // namespace sprites::testing
