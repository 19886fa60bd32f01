// The plant: its one sprite over the rectangle, its sway clock and effect parameters, and which
// blend modes read what lies behind.
#include <gtest/gtest.h>

#include <map>

#include "GeneratorFixture.h"

namespace {

using generator_tests::GeneratorsOnDevice;
using Plant = GeneratorsOnDevice;

DS_Plant Reeds() {
  DS_Plant plant;
  plant.textureLinks.emplace_back(u"test.dll", 1);
  plant.effectLink.SetKeyQuietly(LinkKey{u"common_res.dll", 150});
  plant.center.SetValue({400, 300, 0}, nullptr);
  plant.rectWidth.SetValue(200, nullptr);
  plant.rectHeight.SetValue(100, nullptr);
  plant.plantSpeed.SetValue(50, nullptr);
  plant.frequency.SetValue(5, nullptr);
  plant.wMagnitude.SetValue(20, nullptr);
  plant.bMagnitude.SetValue(10, nullptr);
  return plant;
}

// Reeds centres a 200 by 100 rectangle on (400, 300), so the sprite spans x 300 to 500 and y 250
// to 350; the sway values 50, 5, 20 and 10 are the ones the effect checks later compare against.
TEST_F(Plant, OneSpriteOverItsRectangleWithTheTextureUpright) {
  DS_Plant& plant = Make(Reeds());
  ASSERT_EQ(1u, object->SpriteCount(0));
  const std::vector<DX_V::PCT> v = Vertices(0);
  ASSERT_EQ(4u, v.size());
  // Each row is x, y, u, v in strip order; v is 1 at y 350 and 0 at y 250, so the texture's top
  // lands on the rectangle's upper edge.
  const float expected[4][4] = {{300, 350, 0, 1}, {300, 250, 0, 0}, {500, 350, 1, 1}, {500, 250, 1, 0}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(expected[i][0], v[i].x);
    EXPECT_FLOAT_EQ(expected[i][1], v[i].y);
    EXPECT_FLOAT_EQ(expected[i][2], v[i].u);
    EXPECT_FLOAT_EQ(expected[i][3], v[i].v);
    EXPECT_EQ(0xFFFFFFFFu, v[i].colour);
  }
  // The rectangle's corners follow the sprite.
  EXPECT_EQ((base::Vector3{300, 250, 0}), plant.rectQuad.corners[0].Value());
  EXPECT_EQ((base::Vector3{500, 350, 0}), plant.rectQuad.corners[3].Value());
}

TEST_F(Plant, SwayTimeTakesAtMostAFifthOfASecondAFrame) {
  DS_Plant& plant = Make(Reeds());
  // The first FrameMove at 0 only sets the reference time; the sway clock then grows by the gap to
  // each later call, here 0.1 s.
  object->FrameMove(0.0f);
  object->FrameMove(0.1f);
  EXPECT_NEAR(0.1f, plant.Time(), 1e-6f);
  object->FrameMove(5.0f);  // a long pause counts as 0.2 s
  // 0.1 s from before plus the capped 0.2 s gives 0.3 s.
  EXPECT_NEAR(0.3f, plant.Time(), 1e-6f);
  device.log().Clear();
  object->Render(*layer);
  std::map<std::string, std::vector<float>> values;
  std::vector<std::string> techniques;
  for (const auto& record : device.log().records()) {
    if (const auto* call = std::get_if<gfx::recording::EffectCall>(&record)) {
      if (call->op == gfx::recording::EffectOp::SetTechnique) techniques.push_back(call->name);
      if (call->op == gfx::recording::EffectOp::SetFloat) values[call->name] = call->values;
    }
  }
  EXPECT_EQ(std::vector<std::string>{"Main"}, techniques);
  EXPECT_NEAR(0.3f, values["Time"].at(0), 1e-6f);
  // The effect gets scaled values rather than the stored ones: frequency 5 arrives as 0.5, wave
  // magnitude 20 as 0.04 and bend magnitude 10 as 0.02.
  EXPECT_FLOAT_EQ(0.5f, values["Frequency"].at(0));
  EXPECT_FLOAT_EQ(0.04f, values["WMagnitude"].at(0));
  EXPECT_FLOAT_EQ(0.02f, values["BMagnitude"].at(0));
  const auto draws = device.log().DrawPositions();
  ASSERT_EQ(1u, draws.size());
  // A single draw of two triangles is the one sprite quad.
  EXPECT_EQ(2u, device.log().At<gfx::recording::Draw>(draws[0]).primitiveCount);
}

TEST(Generators, ScreenAndColourDodgeReadWhatLiesBehind) {
  for (std::uint32_t blend : {0u, 1u, 2u, 3u}) {
    DS_Plant plant;
    plant.generatorBlend.SetValue(blend, nullptr);
    DS_LightningGN lightning;
    lightning.generatorBlend.SetValue(blend, nullptr);
    // Of the four blend values only 1 and 2 make either generator ask for the scene behind it; 0
    // and 3 do not, for the plant and the lightning alike.
    const bool reads = blend == 1 || blend == 2;
    EXPECT_EQ(reads, plant.NeedsBackground()) << blend;
    EXPECT_EQ(reads, lightning.NeedsBackground()) << blend;
  }
}

}  // namespace
