// The glass-ball layer: its textures (bump texels, mask edge, gradient), the ball's distance and
// texture matrix, the finishing passes and their states, scrolling and rolling, a missing
// background picture, and the stored record.
#include <gtest/gtest.h>

#include <cmath>

#include "../effects/EffectFixture.h"
#include "../scene/ConstructorRecords.h"
#include "layers/DS_GlassBallLight.h"

namespace {

using gfx::RenderState;
using gfx::StateValue;
using gfx::TextureOp;
using gfx::TextureStageState;
using gfx::recording::Draw;
using gfx::recording::IdOf;
using layers::BallBumpTexel;
using nlohmann::json;

TEST(GlassBallTextures, BumpTexelsMaskEdgeAndGradientRow) {
  struct Case {
    int x, y;
    std::int16_t du, dv;
  };
  // round(atan(h(x, y) - h(x + 1, y)) * 16297.466) with h the hemisphere of radius 128.
  const Case cases[] = {{128, 128, 64, 64},      // the top: 128 - sqrt(16383)
                        {128, 255, 511, 24581},  // the last row reads h(x, 256) = 0
                        {200, 40, 14581, -15865},
                        {255, 128, 0, 0},  // the last column compares with itself
                        {0, 0, 0, 0}};     // outside the hemisphere
  for (const Case& c : cases) {
    const auto texel = BallBumpTexel(c.x, c.y);
    EXPECT_EQ(c.du, texel.du) << c.x << ", " << c.y;
    EXPECT_EQ(c.dv, texel.dv) << c.x << ", " << c.y;
  }

  const auto mask = layers::BallMask();
  auto at = [&](int x, int y) { return mask[static_cast<std::size_t>(y) * 1024 + x]; };
  EXPECT_EQ(0, at(512, 512));
  EXPECT_EQ(0, at(512 + 508, 512)) << "radius 508 is inside";
  EXPECT_EQ(255, at(512 + 509, 512));
  EXPECT_EQ(255, at(0, 0));

  // Top black, bottom 0x00C86400 (red 0, green 100, blue 200): row 128 is 50 and 100; alpha 0.
  const auto gradient = layers::BallGradient(0, 0x00C86400);
  EXPECT_EQ(0x00000000u, gradient[0]);
  EXPECT_EQ(0x00003264u, gradient[128 * 256 + 17]);
  EXPECT_EQ(0x000064C8u, gradient[255 * 256]);
}

TEST(GlassBallMath, BallDistanceAndTextureMatrix) {
  EXPECT_FLOAT_EQ(-600.0f, layers::DeriveBall(100, 0, 1).z);
  EXPECT_FLOAT_EQ(-2400.0f, layers::DeriveBall(0, 0, 1).z);
  EXPECT_FLOAT_EQ(-300.0f, layers::DeriveBall(100, 0, 2).z);
  EXPECT_FLOAT_EQ(0.125f + 0.125f * 0.5f, layers::DeriveBall(100, 100, 1).rollAmplitude);

  layers::BallInputs in;
  in.derived = layers::DeriveBall(100, 0, 1);
  in.a = 800, in.b = 600, in.w = 800, in.h = 600;
  in.pictureAspect = 800.0f / 600.0f;
  const layers::BallTransforms frame = layers::BallPass(in, true);
  // Frame pass: inner scale fy = 1, so d = 600 and Q = (3000 / 2999) 600 + 1.
  const float q = 3000.0f / 2999.0f * 600.0f + 1.0f;
  const float cot = 1.0f / std::tan(0.7853982f / 2);
  EXPECT_NEAR(0.5f * cot / in.pictureAspect / q, frame.texture(0, 0), 1e-6f);
  EXPECT_NEAR(-0.5f * cot / q, frame.texture(1, 1), 1e-6f);
  EXPECT_FLOAT_EQ(0.5f, frame.texture(3, 0));
  EXPECT_FLOAT_EQ(0.5f, frame.texture(3, 1));
  EXPECT_FLOAT_EQ(0.0f, frame.texture(2, 0));
  // The ball sits at the centre: (-250 + 250) in both directions.
  EXPECT_FLOAT_EQ(0.0f, frame.world(3, 0));
  EXPECT_FLOAT_EQ(0.0f, frame.world(3, 1));
  // The ball pass looks through the inner scale, and rolls.
  in.rollValue = 1;
  const layers::BallTransforms ball = layers::BallPass(in, false);
  EXPECT_LT(ball.texture(0, 0), frame.texture(0, 0));
  EXPECT_FLOAT_EQ(0.5f + 0.125f, ball.texture(3, 0));
}

class GlassBallOnDevice : public effect_tests::EffectsOnDevice {
 protected:
  void Use(std::unique_ptr<DS_GlassBallLight> made) {
    device.EndScene();
    DS_GlassBallLight::Scroll() = {};
    ball = made.get();
    layer = std::move(made);
    layer->OnDeviceCreated();
    layer->Resize(800, 600);
    layer->OnDeviceReset();
    ASSERT_TRUE(device.BeginScene());
    device.log().Clear();
  }
  DS_GlassBallLight* ball = nullptr;
};

TEST_F(GlassBallOnDevice, FinishingDrawsTheBackgroundTheBallTheDecorationsAndTheCut) {
  Use(std::make_unique<DS_GlassBallLight>());
  ASSERT_TRUE(layer->HasOwnEffect());
  layer->FrameMove(0.0f);
  device.log().Clear();
  RenderFrame();
  const auto& log = device.log();
  const auto draws = log.DrawPositions();
  // The picture into the target, then background, ball, gloss, rim shading and the cut.
  ASSERT_EQ(6u, draws.size());
  const std::size_t background = draws[1], sphere = draws[2], cut = draws[5];
  EXPECT_EQ(IdOf(ball->Gradient()), log.TextureAt(background, 0));
  EXPECT_EQ(StateValue(false), log.RenderStateAt(background, RenderState::AlphaBlendEnable))
      << "the gradient's alpha is 0";
  EXPECT_EQ(IdOf(ball->BumpMap()), log.TextureAt(sphere, 0));
  EXPECT_NE(0u, log.TextureAt(sphere, 1)) << "the composed slide";
  EXPECT_EQ(StateValue(TextureOp::BumpEnvMap),
            log.TextureStageStateAt(sphere, 0, TextureStageState::ColorOp));
  EXPECT_EQ(StateValue(gfx::TextureTransform::Count2),
            log.TextureStageStateAt(sphere, 1, TextureStageState::TextureTransformFlags));
  EXPECT_EQ(28u, log.At<Draw>(sphere).stride);
  EXPECT_EQ(IdOf(ball->Mask()), log.TextureAt(cut, 0));
  EXPECT_EQ(IdOf(ball->Gradient()), log.TextureAt(cut, 1));
  EXPECT_EQ(StateValue(true), log.RenderStateAt(cut, RenderState::AlphaBlendEnable));
  // Afterwards the second stage is off again for the slide's objects.
  EXPECT_EQ(StateValue(TextureOp::Disable),
            log.TextureStageStateAt(log.size(), 1, TextureStageState::ColorOp));
}

TEST_F(GlassBallOnDevice, ScrollAndRoll) {
  auto made = std::make_unique<DS_GlassBallLight>();
  Use(std::move(made));
  // Roll (mode 3): after 1 s at speed 1, S = 1 / 16: |2 frac(S / 2) - 1| 2 - 1 = 0.875.
  layer->FrameMove(10.0f);
  layer->FrameMove(11.0f);
  EXPECT_NEAR(0.0625, DS_GlassBallLight::Scroll().position, 1e-9);
  EXPECT_FLOAT_EQ(0.875f, ball->RollValue());

  // Mode 0 leaves the position and its clock alone.
  ball->scrollMode.SetValue(0, nullptr);
  layer->FrameMove(20.0f);
  EXPECT_NEAR(0.0625, DS_GlassBallLight::Scroll().position, 1e-9);
  EXPECT_FLOAT_EQ(0.0f, ball->RollValue());

  // Mode 1 scrolls left: f = frac(-S / 2); the slide copies join at f * width.
  DS_GlassBallLight::Scroll() = {};
  ball->scrollMode.SetValue(1, nullptr);
  layer->FrameMove(0.0f);
  layer->FrameMove(1.0f);
  device.log().Clear();
  RenderFrame();
  const auto& log = device.log();
  const auto draws = log.DrawPositions();
  ASSERT_GE(draws.size(), 3u);
  const float f = 1.0f - 0.03125f;
  EXPECT_NEAR(f * 800 - 0.0f, log.At<Draw>(draws[1]).VertexAs<gfx::ScreenQuad::Vertex>(1).x, 1e-3f);
  EXPECT_NEAR(f * 800 + 800, log.At<Draw>(draws[1]).VertexAs<gfx::ScreenQuad::Vertex>(3).x, 1e-3f);
  EXPECT_NEAR(-(1 - f) * 800, log.At<Draw>(draws[2]).VertexAs<gfx::ScreenQuad::Vertex>(1).x, 1e-3f);
}

TEST_F(GlassBallOnDevice, AMissingBackgroundPictureKeepsEverythingFinite) {
  auto made = std::make_unique<DS_GlassBallLight>();
  made->backgroundMode.SetValue(1, nullptr);
  made->backgroundLink.SetKeyQuietly(LinkKey{u"missing.jpg", 1});
  Use(std::move(made));
  layer->FrameMove(1.0f);
  const layers::BallInputs in = ball->Inputs();
  for (const float value : {in.derived.z, in.derived.innerScale, in.k1, in.k2, in.ox, in.oy, in.fx, in.fy}) {
    EXPECT_TRUE(std::isfinite(value));
  }
  for (const bool framePass : {false, true}) {
    const layers::BallTransforms t = layers::BallPass(in, framePass);
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) ASSERT_TRUE(std::isfinite(t.texture(r, c)) && std::isfinite(t.world(r, c)));
    }
  }
}

TEST(GlassBallRecord, RoundTrip) {
  const json layer = {{"class", "DS_GlassBallLight"},
                      {"ballSize", 80},
                      {"lens", 30},
                      {"scrollMode", 1},
                      {"backgroundMode", 1},
                      {"topColor", 0x102030},
                      {"bottomColor", 0x405060},
                      {"switch3", 1},
                      {"scrollSpeed", 50}};
  const auto document = scene::CompileScene(json{{"root", {{"slides", {{{"layer", layer}}}}}}}, ".");
  const auto read =
      std::dynamic_pointer_cast<DS_GlassBallLight>(ReadDocumentParts(document).root->slides.at(0)->layer);
  ASSERT_NE(nullptr, read);
  EXPECT_EQ(80u, read->ballSize.Value());
  EXPECT_EQ(1, read->scrollMode.Value());
  EXPECT_EQ(0x405060u, read->bottomColor.Value());
  EXPECT_FLOAT_EQ(2.0f, read->scrollSpeed.Derived());
  EXPECT_EQ(58, read->decoration1.Stamp());
  EXPECT_EQ(document, records::DumpAndCompile(document));
}

}  // namespace
