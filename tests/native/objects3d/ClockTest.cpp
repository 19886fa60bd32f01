// The clock: hand angles from the local time, the hands' places through the dial's matrix, a
// time that cannot be read, the rectangle following size and centre, and its draw lists.
#include "objects3d/DS_ClockConstructor.h"

#include <gtest/gtest.h>

#include "Object3DFixture.h"
#include "objects3d/AC_ClockArrow.h"
#include "objects3d/DS_3DObjArray.h"

namespace objects3d_tests {
namespace {

// Builds clocks on the fixture's mesh and picture and reads back their frames. The tests choose
// the local time through `clock`, setting or resetting its `time` before each FrameMove.
class Clock : public Object3DTest {
 protected:
  // A clock of size 400 at (300, 200) on the fixture's mesh and picture.
  std::shared_ptr<DS_3DObjArray> MakeClock(std::uint32_t count = 1) {
    DS_ClockConstructor clock;
    clock.mesh.SetKeyQuietly({u"lib.dll", 1});
    clock.texture.SetKeyQuietly({u"lib.dll", 10});
    clock.handsTexture.SetKeyQuietly({u"lib.dll", 10});
    clock.clockRect.centerX.SetValueQuietly(300);
    clock.clockRect.centerY.SetValueQuietly(200);
    // PlaceRectangle derives the edges from the centre and the size before the object is made.
    // With size 400 this gives left 100, right 500, top 0 and bottom 400, as the later tests
    // check.
    clock.PlaceRectangle();
    clock.count.SetValueQuietly(count);
    return std::static_pointer_cast<DS_3DObjArray>(clock.CreateObject());
  }
  // The dial is the first root frame. Its children are the hour hand and then the minute hand.
  static const DS_Frame& Dial(const DS_3DObjArray& object) { return *object.Roots().front(); }
  // Reads the angle the hand's animator last computed, in degrees clockwise from 12.
  static float Angle(const DS_Frame& hand) { return static_cast<const AC_ClockArrow&>(*hand.animator).angle; }
};

TEST_F(Clock, HandsPointAtTheLocalTimeThroughTheDial) {
  struct Case {
    objects3d::LocalTime time;
    float hour, minute;  // degrees clockwise from 12
  };
  // The hour hand moves 30 degrees per hour modulo 12 plus half a degree per minute, and seconds
  // are ignored: 14:45:30 gives 2 x 30 + 45 x 0.5 = 82.5. The minute hand moves 6 degrees per
  // minute plus 0.1 per second: 45 x 6 + 30 x 0.1 = 273. For 23:59:59 this gives 330 + 29.5 =
  // 359.5 and 354 + 5.9 = 359.9.
  const Case cases[] = {
      {{14, 45, 30}, 82.5f, 273.0f}, {{0, 0, 0}, 0.0f, 0.0f},        {{12, 0, 0}, 0.0f, 0.0f},
      {{3, 0, 0}, 90.0f, 0.0f},      {{23, 59, 59}, 359.5f, 359.9f},
  };
  auto object = MakeClock();
  for (const Case& c : cases) {
    // Labels a failing case with its time packed as hhmmss, e.g. 144530.
    SCOPED_TRACE(c.time.hour * 10000 + c.time.minute * 100 + c.time.second);
    clock->time = c.time;
    object->FrameMove(1.0f);
    const DS_Frame& dial = Dial(*object);
    ASSERT_EQ(2u, dial.children.size());
    EXPECT_NEAR(c.hour, Angle(*dial.children[0]), 1e-3f);
    EXPECT_NEAR(c.minute, Angle(*dial.children[1]), 1e-3f);
    // The disc's rim point (0, 0, 50) is a hand's tip: 100 px (hour) and 128 px (minute) from
    // the centre at size 400, clockwise from straight up on the picture.
    const struct {
      const DS_Frame* hand;
      float degrees, length;
    } hands[] = {{dial.children[0], c.hour, 100}, {dial.children[1], c.minute, 128}};
    for (const auto& hand : hands) {
      const base::Vector3 tip = At(hand.hand->combined, {0, 0, 50});
      // Picture y grows downward, so the cosine is subtracted. At 3 o'clock the hour tip lands at
      // (300 + 100, 200) = (400, 200).
      EXPECT_NEAR(300 + hand.length * std::sin(hand.degrees * kDegrees), tip.x, 0.05f);
      EXPECT_NEAR(200 - hand.length * std::cos(hand.degrees * kDegrees), tip.y, 0.05f);
    }
  }
}

TEST_F(Clock, TheDialIsSizePixelsAcrossAndUpright) {
  auto object = MakeClock();
  object->FrameMove(1.0f);
  const base::Matrix& dial = Dial(*object).combined;
  // The rim point (0, 0, 50) lands 200 px above the centre and (50, 0, 0) lands 200 px right of
  // it. So 50 model units span 200 px, and the 100-unit disc is 400 px across, the clock's size.
  const base::Vector3 top = At(dial, {0, 0, 50});
  const base::Vector3 right = At(dial, {50, 0, 0});
  EXPECT_NEAR(300, top.x, 1e-3f);
  EXPECT_NEAR(0, top.y, 1e-3f) << "the dial's +z is up on the picture";
  EXPECT_NEAR(500, right.x, 1e-3f);
  EXPECT_NEAR(200, right.y, 1e-3f);
}

TEST_F(Clock, ATimeThatCannotBeReadKeepsTheHandsWhereTheyWere) {
  auto object = MakeClock();
  clock->time.reset();
  object->FrameMove(1.0f);
  const DS_Frame& hour = *Dial(*object).children[0];
  EXPECT_EQ(0.0f, Angle(hour)) << "12 o'clock before any time was read";
  const base::Vector3 noon = At(hour.combined, {0, 0, 50});
  // The tip sits 100 px above the centre line at y 200, which is the hour hand's length.
  EXPECT_NEAR(100, 200 - noon.y, 0.05f);

  clock->time = objects3d::LocalTime{3, 0, 0};
  object->FrameMove(2.0f);
  // Copies the matrix at 3 o'clock. While no time can be read, later frames must reproduce it
  // exactly; composing the dial's transform onto the previous result would change it frame by
  // frame.
  const base::Matrix three = hour.combined;
  clock->time.reset();
  for (float t : {3.0f, 4.0f, 5.0f}) {
    object->FrameMove(t);
    EXPECT_EQ(three, hour.combined) << "the parent's transform is not applied again at " << t;
  }
}

TEST_F(Clock, TheRectangleFollowsSizeAndCentre) {
  auto object = MakeClock();
  auto& clock = static_cast<DS_ClockConstructor&>(object->Objects());
  EXPECT_EQ(100, clock.clockRect.left.Value());
  EXPECT_EQ(500, clock.clockRect.right.Value());
  clock.size.SetValue(201, nullptr);
  EXPECT_EQ(200, clock.clockRect.left.Value()) << "half of 201 is 100";
  EXPECT_EQ(400, clock.clockRect.right.Value());
  // Top and bottom follow the same half size of 100 around centre y 200.
  EXPECT_EQ(100, clock.clockRect.top.Value());
  EXPECT_EQ(300, clock.clockRect.bottom.Value());
  // The centre is set quietly and NotifyChanged is then called, after which left reads 600 - 100 =
  // 500.
  clock.clockRect.centerX.SetValueQuietly(600);
  clock.clockRect.NotifyChanged(nullptr);
  EXPECT_EQ(500, clock.clockRect.left.Value());
  object->FrameMove(1.0f);
  EXPECT_NEAR(600, At(Dial(*object).combined, {0, 0, 0}).x, 1e-3f);
  EXPECT_TRUE(clock.HitTest(600, 200));
  // The rectangle is now 500..700 by 100..300. Its right and bottom edges still count as hits, but
  // one pixel beyond does not.
  EXPECT_TRUE(object->HitTest(700, 300));
  EXPECT_FALSE(object->HitTest(701, 300));
  std::array<PlacementVertex, 4> quad;
  clock.GetPlacementQuad(quad);
  // Corner 0 is left-bottom (500, 300) and corner 3 is right-top (700, 100).
  EXPECT_EQ(500, quad[0].x);
  EXPECT_EQ(300, quad[0].y);
  EXPECT_EQ(700, quad[3].x);
  EXPECT_EQ(100, quad[3].y);
}

TEST_F(Clock, ACountChangeRefillsBothListsWithoutStaleFrames) {
  auto object = MakeClock(3);
  auto& lists = object->Lists();
  ASSERT_EQ(2u, lists.size());
  // Three clocks put three dials in the first list and their six hands in the second.
  EXPECT_EQ(3u, lists[0].parts.size());
  EXPECT_EQ(6u, lists[1].parts.size());
  object->Objects().count.SetValue(1, nullptr);
  ASSERT_EQ(1u, object->Roots().size());
  const DS_Frame& dial = Dial(*object);
  // After the count drops to one, the lists hold exactly the remaining dial and its two hands,
  // with nothing left from the removed clocks.
  EXPECT_EQ(std::vector<DS_Frame*>{const_cast<DS_Frame*>(&dial)}, lists[0].parts);
  EXPECT_EQ(dial.children, lists[1].parts);

  object->FrameMove(1.0f);
  // Clearing the log ensures only this render's draws are counted.
  device.log().Clear();
  object->Render(*layer);
  EXPECT_EQ(2u + 4u, MeshDraws()) << "translucent lists draw each part twice: one dial, two hands";
}

TEST_F(Clock, ANewDialPictureReachesTheDialListOnly) {
  // Resource 11 is a 2 x 2 picture added under the same library name before the clock is built.
  libraries->Add(u"lib.dll", resources::ResourceKind::Dds, 11,
                 resources::testing::SolidPng(2, 2, 0xFFFFFFFF));
  auto object = MakeClock();
  // Kept so the test can show that the hands' list holds on to its texture when the dial's key
  // changes.
  const gfx::TexturePtr hands = object->Lists()[1].texture;
  object->Objects().texture.SetKey({u"lib.dll", 11}, nullptr);
  // The dial list takes the first frame of the texture that the current resource manager returns
  // for the new key.
  EXPECT_EQ(DS_DocResManager::Current()->GetTexture(object->Objects().texture).frames.at(0),
            object->Lists()[0].texture);
  EXPECT_NE(object->Lists()[0].texture, hands);
  EXPECT_EQ(hands, object->Lists()[1].texture);
}

TEST_F(Clock, NothingIsDrawnAtSizeZeroOrWithoutAMesh) {
  auto object = MakeClock();
  object->Objects().size.SetValue(0, nullptr);
  object->FrameMove(1.0f);
  // At size 0 the dial is scaled to nothing, yet its matrix must contain no infinite or NaN entry.
  EXPECT_TRUE(Finite(Dial(*object).combined));
  object->Render(*layer);
  EXPECT_EQ(0u, MeshDraws());

  // With its mesh key at resource 99, this clock must also issue no mesh draw. The log is not
  // cleared, so the count covers both renders.
  DS_ClockConstructor missing;
  missing.mesh.SetKeyQuietly({u"lib.dll", 99});
  auto unmeshed = std::static_pointer_cast<DS_3DObjArray>(missing.CreateObject());
  unmeshed->FrameMove(1.0f);
  unmeshed->Render(*layer);
  EXPECT_EQ(0u, MeshDraws());
}

TEST_F(Clock, MarkersShadeTheClockRectangle) {
  auto object = MakeClock();
  // Draws the markers for index 0; the first draw recorded is the quad over the clock rectangle.
  object->DrawMarkers(*layer, 0);
  const auto draws = device.log().DrawPositions();
  ASSERT_FALSE(draws.empty());
  const auto& quad = device.log().At<gfx::recording::Draw>(draws[0]);
  EXPECT_EQ((gfx::FvfBit::Xyz | gfx::FvfBit::Diffuse).Bits(), quad.fvf.Bits());
  // Mirrors the Xyz | Diffuse vertex layout: three floats followed by a 32-bit colour.
  struct PointVertex {
    float x, y, z;
    std::uint32_t colour;
  };
  ASSERT_EQ(4u, quad.VertexCount());
  // The corners run left-bottom, left-top, right-bottom, right-top over the 100..500 by 0..400
  // rectangle, each with the same colour.
  const float expected[4][2] = {{100, 400}, {100, 0}, {500, 400}, {500, 0}};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto v = quad.VertexAs<PointVertex>(i);
    EXPECT_EQ(expected[i][0], v.x) << i;
    EXPECT_EQ(expected[i][1], v.y) << i;
    EXPECT_EQ(0x88000000u, v.colour) << i;
  }
}

}  // namespace
}  // namespace objects3d_tests
