// Butterflies: the flap and the wings' cull flags, turning back into the view rectangle, the
// tilt at speed 0, size changes, the draw lists, and the pieces that draw nothing.
#include "objects3d/DS_ButterflyConstructor.h"

#include <gtest/gtest.h>

#include "Object3DFixture.h"
#include "objects3d/AC_Butterfly.h"
#include "objects3d/DS_3DObjArray.h"

namespace objects3d_tests {
namespace {

class Butterfly : public Object3DTest {
 protected:
  // Butterflies of the fixture's meshes over the right half of the picture.
  std::shared_ptr<DS_3DObjArray> MakeButterflies(std::uint32_t count = 1) {
    DS_ButterflyConstructor butterflies;
    butterflies.bodyMesh.SetKeyQuietly({u"lib.dll", 1});
    butterflies.bodyTexture.SetKeyQuietly({u"lib.dll", 10});
    butterflies.mesh.SetKeyQuietly({u"lib.dll", 2});
    butterflies.texture.SetKeyQuietly({u"lib.dll", 10});
    butterflies.viewLeft = 0.5f;
    butterflies.UpdateLayout();
    butterflies.count.SetValueQuietly(count);
    return std::static_pointer_cast<DS_3DObjArray>(butterflies.CreateObject());
  }
  static AC_Butterfly& Animator(const DS_3DObjArray& object, std::size_t index = 0) {
    auto it = object.Roots().begin();
    std::advance(it, index);
    return static_cast<AC_Butterfly&>(*(*it)->animator);
  }
  // Frame moves 30 ms apart from `start`.
  static float Step(DS_3DObjArray& object, float at) {
    object.FrameMove(at);
    return at + 0.03f;
  }
};

TEST_F(Butterfly, WingsBeatUpAndTurnWithCullFlagsFollowingTheirSide) {
  auto object = MakeButterflies();
  AC_Butterfly& butterfly = Animator(*object);
  butterfly.position = {750, 250, 0};  // well inside: nothing turns it
  butterfly.decisionTime = 1000;       // and no random decision changes the beat
  const DS_Frame& body = *object->Roots().front();
  const DS_Frame& left = *body.children[0];
  const DS_Frame& right = *body.children[1];
  object->FrameMove(10.0f);  // the clock's first step is clamped; start from rest again
  butterfly.wingAngle = 0;
  butterfly.wingSpeed = 100;
  const float expected[] = {21, 42, 63, 29.4f, -4.2f};
  float at = 10.03f;
  for (float angle : expected) {
    SCOPED_TRACE(angle);
    at = Step(*object, at);
    EXPECT_NEAR(angle, butterfly.wingAngle, 1e-3f);
    EXPECT_EQ(angle > 0, left.cullCounterClockwise);
    EXPECT_EQ(angle < 0, right.cullCounterClockwise);
    // The wing's own matrix turns it about the body's axis; the right wing is mirrored.
    const base::Vector3 leftTip = At(butterfly.leftWing->wingMatrix, {1, 0, 0});
    const base::Vector3 rightTip = At(butterfly.rightWing->wingMatrix, {1, 0, 0});
    EXPECT_NEAR(std::sin(angle * kDegrees), leftTip.y, 1e-5f);
    EXPECT_NEAR(-std::cos(angle * kDegrees), rightTip.x, 1e-5f);
  }
  EXPECT_EQ(-160.0f, butterfly.wingSpeed) << "turned at the top";

  butterfly.wingAngle = 0;
  butterfly.wingSpeed = 0;
  at = Step(*object, at);
  EXPECT_FALSE(left.cullCounterClockwise) << "at exactly 0 neither wing culls counter-clockwise";
  EXPECT_FALSE(right.cullCounterClockwise);
}

TEST_F(Butterfly, OneOutsideItsRectangleTurnsBackAndSpeedsUp) {
  struct Case {
    float x;
    float heading;  // the target it heads for
  };
  for (const Case& c : {Case{100, 0}, Case{1100, -180}}) {
    SCOPED_TRACE(c.x);
    auto object = MakeButterflies();
    AC_Butterfly& butterfly = Animator(*object);
    butterfly.position = {c.x, 250, 0};
    butterfly.decisionTime = 1000;  // no random decision in between
    float at = Step(*object, 0.03f);
    EXPECT_EQ(c.heading, butterfly.heading.target);
    EXPECT_EQ(350.0f, std::fabs(butterfly.heading.rate));
    EXPECT_EQ(300.0f, butterfly.speed.target);
    float lastSpeed = butterfly.speed.current;
    for (int frame = 0; frame < 10; ++frame) at = Step(*object, at);
    EXPECT_GT(butterfly.speed.current, lastSpeed) << "speeding up toward 300";
    EXPECT_LE(butterfly.speed.current, 300.0f);
  }
}

TEST_F(Butterfly, AboveOrBelowItsRectangleItSinksOrClimbs) {
  auto object = MakeButterflies();
  AC_Butterfly& butterfly = Animator(*object);
  butterfly.decisionTime = 1000;
  butterfly.position = {750, -20, 0};
  object->FrameMove(0.03f);
  EXPECT_EQ(1, butterfly.targetMode) << "above the top it glides down";
  EXPECT_EQ(100.0f, butterfly.climb.target);
  butterfly.position = {750, 520, 0};
  object->FrameMove(0.06f);
  EXPECT_EQ(0, butterfly.targetMode);
  EXPECT_EQ(-190.0f, butterfly.climb.target);
}

TEST_F(Butterfly, AtSpeedZeroItTiltsFifteenDegreesAndOnlyClimbs) {
  auto object = MakeButterflies();
  AC_Butterfly& butterfly = Animator(*object);
  butterfly.decisionTime = 1000;
  butterfly.position = {750, 250, 0};
  butterfly.heading = {0, 0, 350};
  butterfly.speed = {0, 0, 350};
  butterfly.climb = {0, 0, 250};
  object->FrameMove(0.03f);
  const float flap = butterfly.wingAngle;
  const DS_Frame& body = *object->Roots().front();
  // Undo everything the body's matrix does after the tilt: the position, the local matrix.
  // What remains is size x lift x bank x pitch x tilt x heading; with no bank and heading 0
  // the body's nose (+x after the local turn) drops by pitch + tilt = 25 degrees.
  const base::Matrix expected = base::MatrixTranslation(0, flap * -3 / 45, 0) *
                                base::MatrixRotationX(10 * kDegrees) * base::MatrixRotationX(15 * kDegrees) *
                                body.local * base::MatrixTranslation(750, 250, 0);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      EXPECT_NEAR(expected(row, column), body.combined(row, column), 1e-4f) << row << "," << column;
    }
  }
  EXPECT_EQ((base::Vector3{750, 250, 0}), butterfly.position) << "speed and climb 0: it stays";
}

TEST_F(Butterfly, ASizeChangeRescalesTheBody) {
  auto object = MakeButterflies();
  AC_Butterfly& butterfly = Animator(*object);
  butterfly.decisionTime = 1000;
  butterfly.position = {750, 250, 0};
  object->FrameMove(0.03f);
  const DS_Frame& body = *object->Roots().front();
  const base::Vector3 at100 = At(body.combined, {0, 0, 40}) - At(body.combined, {0, 0, 0});
  object->Objects().size.SetValue(300, nullptr);
  butterfly.position = {750, 250, 0};
  butterfly.speed = {0, 0, 350};
  butterfly.climb = {0, 0, 250};
  object->FrameMove(0.06f);
  const base::Vector3 at300 = At(body.combined, {0, 0, 40}) - At(body.combined, {0, 0, 0});
  EXPECT_NEAR(3 * base::Length(at100), base::Length(at300), 1e-3f);
  EXPECT_NEAR(0.5f * 40 * 3, base::Length(at300), 1e-3f) << "the model's 40 units at scale 0.5 x 3";
}

TEST_F(Butterfly, BodiesAndWingsGoToTheirListsAndWingsDrawFromBothSides) {
  auto object = MakeButterflies(2);
  auto& lists = object->Lists();
  ASSERT_EQ(2u, lists.size());
  EXPECT_EQ(2u, lists[0].parts.size());
  EXPECT_EQ(4u, lists[1].parts.size());
  EXPECT_FALSE(lists[0].translucent);
  EXPECT_TRUE(lists[1].translucent);
  EXPECT_EQ(lists[0].parts[0], object->Roots().front().get());
  EXPECT_EQ(lists[1].parts[0], object->Roots().front()->children[0]);
  object->FrameMove(0.03f);
  object->Render(*layer);
  EXPECT_EQ(2u + 8u, MeshDraws());

  object->Objects().count.SetValue(0, nullptr);
  EXPECT_TRUE(lists[0].parts.empty());
  EXPECT_TRUE(lists[1].parts.empty());
  device.log().Clear();
  object->FrameMove(0.06f);
  object->Render(*layer);
  EXPECT_EQ(0u, MeshDraws());
}

TEST_F(Butterfly, AStoredCountBeyondAThousandBuildsAThousand) {
  DS_ButterflyConstructor butterflies;
  butterflies.count.SetValueQuietly(4000000000u);
  auto object = std::static_pointer_cast<DS_3DObjArray>(butterflies.CreateObject());
  EXPECT_EQ(1000u, object->Roots().size());
  EXPECT_EQ(4000000000u, object->Objects().count.Value()) << "the stored value stays as read";
}

}  // namespace
}  // namespace objects3d_tests
