// Effects in the layer's chain: which "Background" each reads and where it draws, what takes
// part, objects without an effect or hidden ones, the mask a local effect gets, and the brush
// grid over a region.
#include <gtest/gtest.h>

#include "EffectFixture.h"
#include "effects/DS_BackgroundCopy.h"
#include "effects/DS_BendFX.h"
#include "effects/DS_FireFX.h"
#include "effects/DS_PatternBrush.h"
#include "effects/DS_RotationFX.h"
#include "effects/DS_WaterfallFX.h"
#include "gfx/recording/RecordedResources.h"

namespace effect_tests {
namespace {

using gfx::recording::Draw;
using gfx::recording::IdOf;
using gfx::recording::ResourceId;

// Adds helpers that read the recorded device log back as effect inputs and draw positions.
class EffectChain : public EffectsOnDevice {
 protected:
  // The texture each effect was given as "Background", in the order they drew.
  std::vector<ResourceId> Backgrounds() const {
    // Collects the texture id of every SetTexture call named "Background", in log order.
    std::vector<ResourceId> ids;
    for (const EffectCall* call : Calls()) {
      if (call->op == EffectOp::SetTexture && call->name == "Background") ids.push_back(call->texture);
    }
    return ids;
  }
  // The draws made inside an effect pass.
  std::vector<std::size_t> EffectDraws() const {
    // Collects the log index of each draw made between a BeginPass and its EndPass. These indices
    // are what TextureAt, At and RenderStateAt take.
    std::vector<std::size_t> draws;
    bool inPass = false;
    const auto& records = device.log().records();
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (const auto* call = std::get_if<EffectCall>(&records[i])) {
        if (call->op == EffectOp::BeginPass) inPass = true;
        if (call->op == EffectOp::EndPass) inPass = false;
      }
      if (inPass && std::holds_alternative<Draw>(records[i])) draws.push_back(i);
    }
    return draws;
  }
  std::unique_ptr<DS_BackgroundCopy> Copy(int fullScreen) {
    // A fullScreen value of 1 makes a full-screen copy and 0 a local one.
    auto copy = std::make_unique<DS_BackgroundCopy>();
    copy->fullScreen.SetValue(fullScreen, nullptr);
    return copy;
  }
};

// The local copy is made first and the two full-screen copies after it. The first two backgrounds
// must be two different render targets, neither of them the picture. The third background is the
// picture.
TEST_F(EffectChain, TwoFullScreenEffectsAndALocalOneReadWhatLiesBehindThem) {
  auto local = Copy(0);
  auto front = Copy(1);
  auto back = Copy(1);
  const gfx::TexturePtr mask = device.CreateTexture({.width = 16, .height = 16});
  DS_DocResManager::Current()->MaskTexture(local->maskKey) = mask;
  Make(*local);  // first in the list: drawn last, on top
  Make(*front);
  Make(*back);
  RenderFrame();

  // The later full-screen effect reads the first target, the earlier one the second, the local
  // one the unprocessed picture.
  const std::vector<ResourceId> backgrounds = Backgrounds();
  ASSERT_EQ(3u, backgrounds.size());
  EXPECT_NE(IdOf(picture), backgrounds[0]);
  EXPECT_NE(IdOf(picture), backgrounds[1]);
  EXPECT_NE(backgrounds[0], backgrounds[1]);
  // A nonzero product shows that neither of the two ids is zero.
  EXPECT_NE(0u, backgrounds[0] * backgrounds[1]);
  EXPECT_EQ(IdOf(picture), backgrounds[2]);

  // The device sees them where the compiled passes read them: a full-screen pass reads only the
  // background (register 0); a local pass the mask first, then the background.
  const std::vector<std::size_t> draws = EffectDraws();
  ASSERT_EQ(3u, draws.size());
  EXPECT_EQ(backgrounds[0], device.log().TextureAt(draws[0], 0));
  EXPECT_EQ(backgrounds[1], device.log().TextureAt(draws[1], 0));
  // In the local pass, stage 0 holds the mask registered on the resource manager under the
  // effect's maskKey, and stage 1 holds the picture.
  EXPECT_EQ(IdOf(mask), device.log().TextureAt(draws[2], 0));
  EXPECT_EQ(IdOf(picture), device.log().TextureAt(draws[2], 1));
  // After each effect the device holds none of its textures.
  EXPECT_EQ(0u, device.log().TextureAt(device.log().size(), 1));
}

TEST_F(EffectChain, WithoutRenderTargetsAFullScreenEffectReadsThePicture) {
  // After OnDeviceLost the layer has no render targets. The log is cleared so that only this
  // frame's calls are counted.
  layer->OnDeviceLost();
  device.log().Clear();
  auto effect = Copy(1);
  Make(*effect);
  RenderFrame();
  EXPECT_EQ(std::vector<ResourceId>{IdOf(picture)}, Backgrounds());
}

// Each case builds an object that must report NeedsBackground as false. After a frame it must
// leave no render target set and no draw inside a pass. The cases are an effect file key that is
// not loaded, no effect link, a file without the needed technique, a pattern key the library
// lacks, and visible set to false.
TEST_F(EffectChain, ObjectsWithoutAnEffectOrHiddenNeitherCountNorDraw) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<DS_FX_Constructor>()> make;
    bool visible = true;
  };
  const Case cases[] = {
      {"missing effect file",
       [] {
         auto copy = std::make_unique<DS_BackgroundCopy>();
         copy->fullScreen.SetValue(1, nullptr);
         copy->effectFile.SetKeyQuietly(LinkKey{u"missing.fx", 3});
         return copy;
       }},
      {"no effect link (rotation)",
       [] {
         auto rotation = std::make_unique<DS_RotationFX>();
         rotation->fullScreen.SetValue(1, nullptr);
         return rotation;
       }},
      {"an effect without the technique needed",
       [] {
         auto rotation = std::make_unique<DS_RotationFX>();
         rotation->fullScreen.SetValue(1, nullptr);
         rotation->effectFile.SetKeyQuietly(ExampleEffect("waterfall.fx"));
         return rotation;
       }},
      {"a pattern brush without a pattern (of no size)",
       [] {
         auto brush = std::make_unique<DS_PatternBrush>();
         brush->fullScreen.SetValue(1, nullptr);
         brush->pattern.SetKeyQuietly(LinkKey{u"common_res.dll", 9999});
         return brush;
       }},
      {"hidden",
       [] {
         auto copy = std::make_unique<DS_BackgroundCopy>();
         copy->fullScreen.SetValue(1, nullptr);
         return copy;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    objects.clear();
    device.log().Clear();
    auto constructor = c.make();
    // Objects are cleared for each case, so objects.back() is this case's object. Visibility is
    // set on it after it is created.
    Make(*constructor)->visible = c.visible;
    EXPECT_FALSE(objects.back()->NeedsBackground());
    RenderFrame();
    EXPECT_EQ(0u, device.log().Count<gfx::recording::RenderTargetSet>()) << "no passes begun";
    EXPECT_TRUE(EffectDraws().empty());
  }
}

TEST_F(EffectChain, FireAndWaterfallDrawTheirRegionWhateverTheirFlag) {
  auto fire = std::make_unique<DS_FireFX>();
  fire->fullScreen.SetValue(1, nullptr);
  auto waterfall = std::make_unique<DS_WaterfallFX>();
  waterfall->fullScreen.SetValue(1, nullptr);
  waterfall->effectFile.SetKeyQuietly(ExampleEffect("waterfall.fx"));
  waterfall->layerCount = 1;
  Make(*fire);
  Make(*waterfall);
  // Fire and waterfall report NeedsBackground as false even with fullScreen set to 1. As a result,
  // no render target is set, and each makes one indexed draw inside its pass.
  for (const auto& object : objects) EXPECT_FALSE(object->NeedsBackground());
  RenderFrame();
  EXPECT_EQ(0u, device.log().Count<gfx::recording::RenderTargetSet>());
  const std::vector<std::size_t> draws = EffectDraws();
  ASSERT_EQ(2u, draws.size());
  for (std::size_t at : draws) EXPECT_TRUE(device.log().At<Draw>(at).indexed);
}

TEST_F(EffectChain, AFireBandOfWidthZeroIsOneBandAcross) {
  auto fire = std::make_unique<DS_FireFX>();
  fire->bandWidth.SetValue(0, nullptr);
  // The region is centred at (200, 200) with size 100, so its right edge is 200 + 100 / 2 = 250. A
  // band width of 0 yields 81 vertices, and the last one is checked against that edge.
  fire->region.SetFromCenter({200, 200, 0}, 100, 100);
  Make(*fire);
  RenderFrame();
  const std::vector<std::size_t> draws = EffectDraws();
  ASSERT_EQ(1u, draws.size());
  const Draw& draw = device.log().At<Draw>(draws[0]);
  ASSERT_EQ(81u, draw.VertexCount());
  // The last row ends at corner 3, (1 / w, 1) with w counted as 1.
  const auto last = draw.VertexAs<resources::QuadVertex>(80);
  EXPECT_FLOAT_EQ(1, last.u);
  EXPECT_FLOAT_EQ(1, last.v);
  EXPECT_FLOAT_EQ(250, last.x);
}

TEST_F(EffectChain, AWaterfallOfACorruptLayerCountDrawsAtMost64Layers) {
  auto waterfall = std::make_unique<DS_WaterfallFX>();
  waterfall->effectFile.SetKeyQuietly(ExampleEffect("waterfall.fx"));
  // A layer count of 0xFFFFFFF0 is taken as corrupt. The frame draws 64 layers, one draw each.
  waterfall->layerCount = 0xFFFFFFF0u;
  Make(*waterfall);
  RenderFrame();
  EXPECT_EQ(64u, EffectDraws().size());
}

TEST_F(EffectChain, TheBrushGridFillsASkewedRegionBilinearlyAtItsOwnWorld) {
  auto bend = std::make_unique<DS_BendFX>();
  bend->effectFile.SetKeyQuietly(ExampleEffect("bend.fx"));
  const base::Vector3 corners[4] = {{100, 50, 0}, {300, 90, 0}, {140, 450, 0}, {500, 530, 0}};
  for (int i = 0; i < 4; ++i) bend->region.corners[i].SetValue(corners[i], nullptr);
  Make(*bend);
  // Whatever world the previous object left (a mesh part's), the grid lands in picture pixels.
  device.SetTransform(gfx::TransformState::World, base::MatrixTranslation(999, 999, 0));
  RenderFrame();

  const std::vector<std::size_t> draws = EffectDraws();
  ASSERT_EQ(1u, draws.size());
  const Draw& draw = device.log().At<Draw>(draws[0]);
  // Three by three vertices make 2 by 2 cells of two triangles each, giving 8 triangles and 24
  // indices. The first cell uses 0, 1, 3 and 3, 1, 4, and the last index is the corner vertex 8.
  EXPECT_EQ(8u, draw.primitiveCount);
  const std::vector<std::uint32_t> firstCells = {0, 1, 3, 3, 1, 4, 1, 2, 4, 4, 2, 5};
  ASSERT_EQ(24u, draw.indices.size());
  EXPECT_EQ(firstCells, std::vector<std::uint32_t>(draw.indices.begin(), draw.indices.begin() + 12));
  EXPECT_EQ(8u, draw.indices[23]);

  ASSERT_EQ(9u, draw.VertexCount());
  // u and v are the pixel position divided by the 1600 x 600 picture size. For example, vertex 8
  // at (500, 530) gives u = 0.3125 and v ≈ 0.883.
  auto expectVertex = [&](std::size_t i, float x, float y) {
    const auto v = draw.VertexAs<resources::QuadVertex>(i);
    EXPECT_NEAR(x, v.x, 1e-3f) << i;
    EXPECT_NEAR(y, v.y, 1e-3f) << i;
    EXPECT_NEAR(x / 1600, v.u, 1e-5f) << i;
    EXPECT_NEAR(y / 600, v.v, 1e-5f) << i;
  };
  expectVertex(0, 100, 50);
  expectVertex(2, 300, 90);
  expectVertex(6, 140, 450);
  expectVertex(8, 500, 530);
  expectVertex(1, 200, 70);                                 // middle of the first row
  expectVertex(3, 120, 250);                                // middle of the left side
  // Vertex 5, the middle of the right side, is ((300 + 500) / 2, (90 + 530) / 2) = (400, 310).
  // Vertex 4 is the average of vertex 3 and vertex 5.
  expectVertex(4, (120 + 400) / 2.0f, (250 + 310) / 2.0f);  // the middle of the middle row
  // The grid's triangles may face away: nothing is culled.
  EXPECT_EQ(gfx::StateValue(gfx::Cull::None),
            device.log().RenderStateAt(draws[0], gfx::RenderState::CullMode));
  const auto world = device.log().TransformAt(draws[0], gfx::TransformState::World);
  ASSERT_TRUE(world.has_value());
  // The world transform at the draw must be the render context's object world for the identity
  // matrix, not the translation set before the frame.
  EXPECT_EQ(resources::TheRenderContext().ObjectWorld(base::MatrixIdentity()), *world);
}

TEST_F(EffectChain, APatternWithMoreDurationsThanFramesShowsItsFramesInTurnAndNoOther) {
  auto brush = std::make_unique<DS_PatternBrush>();
  brush->fullScreen.SetValue(1, nullptr);
  brush->pattern.SetKeyQuietly(LinkKey{u"common_res.dll", 122});
  // Make returns the base object type. It is cast to DS_BrushObj to reach its pattern effect.
  auto& object = static_cast<DS_BrushObj&>(*Make(*brush));
  auto& pattern = static_cast<DS_PatternBrush&>(object.Effect());
  const gfx::TexturePtr second = device.CreateTexture({.width = 64, .height = 64});
  pattern.frames.push_back(second);
  // The pattern now has two frames but five durations. frameIndex must stay within the two frames.
  pattern.durations = {0.05f, 0.05f, 0.05f, 0.05f, 0.05f};
  std::vector<std::size_t> shown;
  for (int i = 1; i <= 6; ++i) {
    object.FrameMove(static_cast<float>(i) * 0.1f);  // 0.1 s of pattern time a frame
    shown.push_back(pattern.frameIndex);
  }
  EXPECT_EQ((std::vector<std::size_t>{1, 0, 1, 0, 1, 0}), shown);
  device.log().Clear();
  RenderFrame();
  std::vector<ResourceId> patterns;
  for (const EffectCall* call : Calls()) {
    if (call->op == EffectOp::SetTexture && call->name == "Pattern") patterns.push_back(call->texture);
  }
  // After the sixth move frameIndex is 0. The frame then sets only frames[0] as "Pattern", once.
  EXPECT_EQ(std::vector<ResourceId>{IdOf(pattern.frames[0])}, patterns);
}

}  // namespace
}  // namespace effect_tests
