// The runtime objects of the effect particle systems on a recording layer: the glow's three
// passes with their techniques, targets, clears and parameters; the layer switching targets for
// a glow; the explosion's parameters; static text drawn into its box; a missing effect or
// target drawing nothing; and a device reset with a glow and a text on the slide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layers/LayerFixture.h"
#include "objects/DS_DischargeFXConstructor.h"
#include "objects/DS_ExplosionConstructor.h"
#include "objects/DS_StaticTextConstructor.h"
#include "render/DS_FXObj.h"
#include "render/DS_GlowingObj.h"
#include "render/PCT.h"
#include "resources/CommonResFiles.h"
#include "resources/MemoryLibraries.h"
#include "resources/TestPictures.h"

namespace {

using gfx::recording::Cleared;
using gfx::recording::Draw;
using gfx::recording::EffectCall;
using gfx::recording::EffectOp;
using gfx::recording::FontCall;
using gfx::recording::IdOf;
using gfx::recording::RenderTargetSet;
using resources::ResourceKind;
using resources::testing::FileBytes;
using resources::testing::kCommonResFolder;
using resources::testing::MemoryLibraries;
using resources::testing::SolidPng;

// A layer that notes the drawing operations objects call on it, with the render target each
// draw went to.
class SpyLayer : public DS_2D_Light {
 public:
  // Holds references to the fixture's device and call list, which outlive the layer the fixture
  // keeps.
  SpyLayer(gfx::recording::RecordingDevice& device, std::vector<std::string>& calls)
      : device_(device), calls_(calls) {}

  // Logged before forwarding, so each offscreen pass shows up as a push and pop pair around the
  // draws it holds.
  void PushTargetSize(const TargetSize& size, int mode) override {
    calls_.push_back("push " + std::to_string(size.width) + "x" + std::to_string(size.height) + " mode " +
                     std::to_string(mode));
    DS_2D_Light::PushTargetSize(size, mode);
  }
  void PopTargetSize() override {
    calls_.push_back("pop");
    DS_2D_Light::PopTargetSize();
  }
  // The target is read before the base draw, so the entry names where this draw went.
  void DrawIndexedWithEffectAt(const DrawGeometry& geometry, gfx::Effect* effect) override {
    calls_.push_back("sprites into " + Target());
    DS_2D_Light::DrawIndexedWithEffectAt(geometry, effect);
  }
  void DrawWithEffect(const DrawGeometry& geometry, gfx::Effect* effect) override {
    calls_.push_back("picture into " + Target());
    DS_2D_Light::DrawWithEffect(geometry, effect);
  }

 private:
  // "texture N" for a render-target texture, else "back buffer".
  std::string Target() {
    // Render target 0 decides the name: a surface with an owning texture is an offscreen target,
    // named by that texture's id so it matches Id() of the same texture.
    auto surface = std::dynamic_pointer_cast<gfx::recording::RecordedSurface>(device_.GetRenderTarget(0));
    // A null target, a surface of another type or one with no owner all count as the back buffer.
    if (!surface || !surface->owner()) return "back buffer";
    return "texture " + std::to_string(IdOf(surface->owner()));
  }

  gfx::recording::RecordingDevice& device_;
  std::vector<std::string>& calls_;
};

class EffectObjects : public layer_tests::LayerOnDevice {
 protected:
  // Swaps the fixture's layer for a SpyLayer, bringing it up with the same sequence: create, a
  // 1600 x 600 picture, an 800 x 600 size, then reset.
  void SetUp() override {
    LayerOnDevice::SetUp();
    auto spy = std::make_unique<SpyLayer>(device, calls);
    spy->OnDeviceCreated();
    spy->SetPicture(picture, 1600, 600);
    spy->Resize(800, 600);
    spy->OnDeviceReset();
    layer = std::move(spy);
    // The two effect files go in as raw data under ids 97 and 99, and the pictures below each
    // carry their id in the colour, so no two are the same.
    libraries->Add(u"common_res.dll", ResourceKind::RcData, 97,
                   FileBytes(kCommonResFolder / "effects/glow.fx"));
    libraries->Add(u"common_res.dll", ResourceKind::RcData, 99,
                   FileBytes(kCommonResFolder / "effects/explosion.fx"));
    for (std::uint32_t id : {95u, 96u, 98u, 100u, 101u})
      libraries->Add(u"common_res.dll", ResourceKind::Dds, id, SolidPng(8, 8, 0xFF000000u | id));
    auto manager = std::make_unique<DS_DocResManager>();
    manager->StartRuntime(libraries);
    DS_DocResManager::SetCurrent(std::move(manager));
    // Cleared last so each test sees only the operations it causes itself.
    device.log().Clear();
    calls.clear();
  }
  void TearDown() override {
    // The current manager is dropped before the base teardown, releasing its resources while the
    // device still exists.
    DS_DocResManager::SetCurrent(nullptr);
    LayerOnDevice::TearDown();
  }

  // A discharge of `count` sprites along y = 200 from x = 100 to 600, without jitter.
  static DS_DischargeFXConstructor Discharge(std::uint32_t count) {
    // SetValue is used for jitter alone; the rest are set quietly.
    DS_DischargeFXConstructor d;
    d.particleCount.SetValueQuietly(count);
    d.jitter.SetValue(0, nullptr);
    d.startPoint.SetValueQuietly({100, 200, 0});
    d.endPoint.SetValueQuietly({600, 200, 0});
    d.overlayTexture.SetKeyQuietly({u"common_res.dll", 96});
    return d;
  }

  // The effect calls that set something, the clears, target switches and draws, as text.
  std::vector<std::string> Sequence() const {
    std::vector<std::string> out;
    for (const auto& record : device.log().records()) {
      if (const auto* call = std::get_if<EffectCall>(&record)) {
        if (call->op == EffectOp::SetTechnique) out.push_back("technique " + call->name);
        if (call->op == EffectOp::SetTexture)
          out.push_back(call->name + " = " + std::to_string(call->texture));
        if (call->op == EffectOp::SetFloatArray || call->op == EffectOp::SetFloat) {
          std::string text = call->name + " =";
          for (float v : call->values) text += " " + std::to_string(v);
          out.push_back(text);
        }
      } else if (const auto* clear = std::get_if<Cleared>(&record)) {
        out.push_back("clear " + std::to_string(clear->color));
      } else if (std::holds_alternative<RenderTargetSet>(record)) {
        out.push_back("target");
      } else if (const auto* draw = std::get_if<Draw>(&record)) {
        out.push_back(draw->indexed ? "draw indexed" : "draw");
      }
    }
    return out;
  }

  std::shared_ptr<MemoryLibraries> libraries = std::make_shared<MemoryLibraries>();
  std::vector<std::string> calls;
};

std::string Id(const gfx::TexturePtr& texture) {
  return std::to_string(IdOf(texture));
}

// NeedsBackground is true here, and FrameMove runs before Render so the sprites have positions;
// the log is cleared after it so only Render's operations are compared.
TEST_F(EffectObjects, AGlowDrawsItsMaskThenTheSceneThenItsSprites) {
  DS_DischargeFXConstructor d = Discharge(10);
  auto object = std::dynamic_pointer_cast<DS_GlowingObj>(d.CreateObject());
  ASSERT_TRUE(object);
  EXPECT_TRUE(object->NeedsBackground());
  auto& glow = static_cast<DS_DischargeFXConstructor&>(object->Effects());
  ASSERT_TRUE(glow.glowShape && glow.spritePicture);
  const gfx::TexturePtr mask = object->GlowTarget()->current();
  ASSERT_TRUE(mask);
  EXPECT_EQ(512u, object->GlowTarget()->width());
  object->FrameMove(0.02f);
  device.log().Clear();

  object->Render(*layer);
  // Three passes: the mask into the glow target with Blend_Max after clearing it to 0; the scene
  // and the mask screened with BlendColor onto the back buffer; then the sprites with Common.
  const std::vector<std::string> expected = {"Texture1 = " + Id(glow.glowShape),
                                             "technique Blend_Max",
                                             "target",
                                             "clear 0",
                                             "draw indexed",
                                             "target",
                                             "technique Blend_Screen",
                                             "BlendColor = 0.000000 0.600000 1.000000 1.000000",
                                             "Texture1 = " + Id(layer->GetSceneTexture()),
                                             "Texture2 = " + Id(mask),
                                             "draw",
                                             "technique Common",
                                             "Texture1 = " + Id(glow.spritePicture),
                                             "draw indexed"};
  EXPECT_EQ(expected, Sequence());
  // The glow target is 512 x 512, and only the mask pass goes to it; the picture and the sprites
  // go to the back buffer.
  const std::vector<std::string> layerCalls = {"push 512x512 mode 3", "sprites into texture " + Id(mask),
                                               "pop", "picture into back buffer", "sprites into back buffer"};
  EXPECT_EQ(layerCalls, calls);

  // The sprites' vertices lie on the line, a tenth of it each.
  const Draw& sprites = device.log().At<Draw>(device.log().DrawPositions().back());
  // Ten sprites at four vertices each.
  ASSERT_EQ(40u, sprites.VertexCount());
  for (std::size_t i = 0; i < 40; ++i) {
    const auto vertex = sprites.VertexAs<DX_V::PCT>(i);
    // The path runs 500 along x from x = 100, so at 10 sprites each spans 50: every x lies on a
    // multiple of 50 from the start, and every y lies 25 above or below the line at 200.
    const float x = vertex.x - 100;
    EXPECT_NEAR(0, x - 50 * std::round(x / 50), 1e-3f) << i;
    EXPECT_NEAR(25, std::fabs(vertex.y - 200), 1e-3f) << i;
  }
}

TEST_F(EffectObjects, OnlyBlendModeOneScreensTheGlow) {
  // Modes 0, 2 and 7 all fall to Blend_Normal; only 1 gives Blend_Screen.
  for (const std::uint32_t mode : {0u, 1u, 2u, 7u}) {
    DS_DischargeFXConstructor d = Discharge(2);
    d.blendMode.SetValueQuietly(mode);
    auto object = d.CreateObject();
    object->FrameMove(0.02f);
    device.log().Clear();
    object->Render(*layer);
    const std::vector<std::string> sequence = Sequence();
    const std::string technique = mode == 1 ? "technique Blend_Screen" : "technique Blend_Normal";
    EXPECT_NE(sequence.end(), std::find(sequence.begin(), sequence.end(), technique)) << mode;
  }
}

TEST_F(EffectObjects, AGlowMakesTheLayerHandItTheSceneBehindIt) {
  DS_DischargeFXConstructor d = Discharge(3);
  const std::shared_ptr<DS_ABObj> glow = d.CreateObject();
  glow->FrameMove(0.02f);
  // The first object ends on top: sprites over the glow over the picture.
  RenderFrame({Object("sprites", false), glow});
  const std::vector<std::string> sequence = Sequence();
  const auto composite = std::find(sequence.begin(), sequence.end(), "technique Blend_Screen");
  ASSERT_NE(sequence.end(), composite);
  // Two entries after the technique: the BlendColor comes first, then Texture1 for the scene.
  const std::string scene = *(composite + 2);
  EXPECT_EQ(0u, scene.rfind("Texture1 = ", 0));
  EXPECT_NE("Texture1 = " + Id(picture), scene) << "the target drawn so far, not the bare picture";
  EXPECT_NE("Texture1 = 0", scene);
  // The layer must switch targets at least once to have a scene texture to hand the glow.
  EXPECT_LT(0u, device.log().Count<RenderTargetSet>());
}

TEST_F(EffectObjects, WithoutItsEffectAnObjectDrawsNothingAndLeavesTheSceneWhereItIs) {
  DS_DischargeFXConstructor d = Discharge(3);
  // Id 4000 is never added in SetUp, so the effect cannot be loaded for either object.
  d.effectLink.SetKeyQuietly({u"common_res.dll", 4000});
  const std::shared_ptr<DS_ABObj> glow = d.CreateObject();
  DS_ExplosionConstructor e;
  e.effectLink.SetKeyQuietly({u"common_res.dll", 4000});
  const std::shared_ptr<DS_ABObj> explosion = e.CreateObject();
  // Without its effect the glow no longer asks for the background.
  EXPECT_FALSE(glow->NeedsBackground());
  glow->FrameMove(0.02f);
  explosion->FrameMove(0.02f);
  RenderFrame({});
  // Draw count of a frame with the picture alone, the baseline for the frame below.
  const std::size_t pictureDraws = device.log().DrawPositions().size();
  device.log().Clear();
  RenderFrame({glow, explosion});
  EXPECT_EQ(0u, device.log().Count<EffectCall>());
  EXPECT_EQ(0u, device.log().Count<RenderTargetSet>()) << "no switch to a fresh target";
  EXPECT_EQ(pictureDraws, device.log().DrawPositions().size()) << "the picture alone";
}

// FrameMove gets absolute times, 0.02 s apart. A step taken while more than 0.1 s has passed since
// timeBase switches paths: timeBase becomes the time before the step, and the old pathB becomes
// pathA.
TEST_F(EffectObjects, RenderNeverStepsTheDischargePathAndFrameMoveStepsItFirst) {
  DS_DischargeFXConstructor d = Discharge(4);
  d.jitter.SetValue(50, nullptr);
  auto object = std::dynamic_pointer_cast<DS_GlowingObj>(d.CreateObject());
  auto& discharge = static_cast<DS_DischargeFXConstructor&>(object->Effects());
  int switches = 0;
  for (int frame = 1; frame <= 30; ++frame) {
    const float before = discharge.animationTime;
    const float base = discharge.timeBase;
    const auto newPath = discharge.pathB;
    object->FrameMove(0.02f * static_cast<float>(frame));
    if (before - base > 0.1f) {
      ++switches;
      EXPECT_EQ(before, discharge.timeBase) << "the time before the advance";
      EXPECT_NE(discharge.animationTime, discharge.timeBase);
      // The path that was pathB before the switch is now pathA.
      EXPECT_EQ(newPath[2].midpoint, discharge.pathA[2].midpoint);
    } else {
      EXPECT_EQ(base, discharge.timeBase);
    }
    const auto path = discharge.pathB;
    object->Render(*layer);
    // Render leaves pathB as FrameMove left it.
    EXPECT_EQ(path[2].midpoint, discharge.pathB[2].midpoint);
  }
  // The 30 frames span 0.6 s and a switch needs more than 0.1 s since the last, so at least four
  // switches are expected.
  EXPECT_GE(switches, 4);
}

// An explosion does not ask for the background, and all its parameters are set between the
// technique and its single draw, with no target switch.
TEST_F(EffectObjects, AnExplosionSetsItsParametersRightBeforeItsDraw) {
  DS_ExplosionConstructor e;
  const std::shared_ptr<DS_ABObj> explosion = e.CreateObject();
  EXPECT_FALSE(explosion->NeedsBackground());
  explosion->FrameMove(0.1f);
  device.log().Clear();
  explosion->Render(*layer);
  const std::vector<std::string> sequence = Sequence();
  ASSERT_EQ(11u, sequence.size());
  EXPECT_EQ("technique Main", sequence[0]);
  EXPECT_EQ(0u, sequence[1].rfind("GradientTex = ", 0));
  EXPECT_NE("GradientTex = 0", sequence[1]);
  EXPECT_EQ(0u, sequence[2].rfind("NoiseTex = ", 0));
  // A fresh constructor's values, checked exactly; time, noise_shift and phase_1st are only
  // checked by name.
  EXPECT_EQ("color1 = 1.000000 1.000000 1.000000", sequence[3]);
  EXPECT_EQ("color2 = 0.000000 0.000000 0.000000", sequence[4]);
  EXPECT_EQ("noise_params = 0.790000 0.150000 0.420000", sequence[5]);
  EXPECT_EQ(0u, sequence[6].rfind("time = ", 0));
  EXPECT_EQ(0u, sequence[7].rfind("noise_shift = ", 0));
  EXPECT_EQ("phase_3rd = 0.000000 1.000000", sequence[8]);
  EXPECT_EQ(0u, sequence[9].rfind("phase_1st = ", 0));
  EXPECT_EQ("draw indexed", sequence[10]);
}

// A 300 x 80 box centred at (400, 300). At 200 ms the text is 100 ms into a 200 ms fade-in that
// starts after the 100 ms delay, so its opacity is 0.5.
TEST_F(EffectObjects, TextIsDrawnIntoItsBoxAndShownOnAQuadOverTheBox) {
  DS_StaticTextConstructor t;
  t.text.SetValueQuietly(u"Hello\nworld");
  t.boxWidth.SetValueQuietly(300);
  t.boxHeight.SetValueQuietly(80);
  t.fxPosition.SetValueQuietly({400, 300, 0});
  t.horizontalAlign.SetValueQuietly(1);
  t.delayTimeText.SetValueQuietly(100);
  t.fadeInTimeText.SetValueQuietly(200);
  t.holdTimeText.SetValueQuietly(1000);
  auto object = std::dynamic_pointer_cast<DS_FXObj>(t.CreateObject());
  auto& text = static_cast<DS_StaticTextConstructor&>(object->Effects());
  ASSERT_TRUE(text.textTarget && text.textTarget->current());
  EXPECT_EQ(300u, text.textTarget->width());
  EXPECT_EQ(80u, text.textTarget->height());
  const gfx::TexturePtr target = text.textTarget->current();
  object->FrameMove(0.1f);  // 100 ms: the fade-in starts
  object->FrameMove(0.2f);  // 200 ms: halfway in
  EXPECT_FLOAT_EQ(0.5f, text.textOpacity);
  device.log().Clear();

  object->Render(*layer);
  // The text target is cleared to 0x00FFFFFF between two target switches, with no texture bound;
  // the text itself reaches it through a font call, which Sequence leaves out. Then the quad is
  // drawn with that target as Texture1.
  const std::vector<std::string> expected = {"technique Common",
                                             "Texture1 = 0",
                                             "target",
                                             "clear " + std::to_string(0x00FFFFFFu),
                                             "target",
                                             "technique Common",
                                             "Texture1 = " + Id(target),
                                             "draw indexed"};
  EXPECT_EQ(expected, Sequence());
  // No layer draw between push and pop: the text goes into the target through the font, and only
  // the quad goes through the layer.
  const std::vector<std::string> layerCalls = {"push 300x80 mode 3", "pop", "sprites into back buffer"};
  EXPECT_EQ(layerCalls, calls);
  const auto fonts = device.log().All<FontCall>();
  ASSERT_EQ(1u, fonts.size());
  EXPECT_EQ(u"Hello\nworld", fonts[0]->text);
  EXPECT_EQ(0, fonts[0]->left);
  EXPECT_EQ(300, fonts[0]->right);
  EXPECT_EQ(80, fonts[0]->bottom);
  // The test expects format 1 for a horizontalAlign of 1.
  EXPECT_EQ(1u, fonts[0]->format);
  EXPECT_EQ(0x80FFFFFFu, fonts[0]->color) << "white, alpha 128 for opacity 0.5";
  // The quad covers the box: (250, 260) to (550, 340), showing the whole target.
  const Draw& quad = device.log().At<Draw>(device.log().DrawPositions().back());
  ASSERT_EQ(4u, quad.VertexCount());
  // Start past every bound so the first vertex sets each of them.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, minU = 1, maxU = 0, minV = 1, maxV = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const auto v = quad.VertexAs<DX_V::PCT>(i);
    minX = std::min(minX, v.x), maxX = std::max(maxX, v.x), minY = std::min(minY, v.y),
    maxY = std::max(maxY, v.y);
    minU = std::min(minU, v.u), maxU = std::max(maxU, v.u), minV = std::min(minV, v.v),
    maxV = std::max(maxV, v.v);
  }
  // 400 ± 300 / 2 gives 250 to 550, and 300 ± 80 / 2 gives 260 to 340.
  EXPECT_FLOAT_EQ(250, minX);
  EXPECT_FLOAT_EQ(550, maxX);
  EXPECT_FLOAT_EQ(260, minY);
  EXPECT_FLOAT_EQ(340, maxY);
  EXPECT_EQ(0, minU);
  EXPECT_EQ(1, maxU);
  EXPECT_EQ(0, minV);
  EXPECT_EQ(1, maxV);
}

TEST_F(EffectObjects, TextWithoutATargetDrawsNothing) {
  // Width 0 with height 80, then width 300 with height 0: a zero side in either case, and the test
  // expects no draw and no font call.
  for (const std::uint32_t width : {0u, 300u}) {
    DS_StaticTextConstructor t;
    t.text.SetValueQuietly(u"x");
    t.boxWidth.SetValueQuietly(width);
    t.boxHeight.SetValueQuietly(width == 0 ? 80u : 0u);
    const std::shared_ptr<DS_ABObj> object = t.CreateObject();
    object->FrameMove(0.1f);
    device.log().Clear();
    object->Render(*layer);
    EXPECT_EQ(0u, device.log().DrawPositions().size()) << width;
    EXPECT_EQ(0u, device.log().Count<FontCall>()) << width;
  }
}

TEST_F(EffectObjects, AfterADeviceResetTheGlowAndTheTextDrawAgain) {
  DS_DischargeFXConstructor d = Discharge(3);
  DS_StaticTextConstructor t;
  t.text.SetValueQuietly(u"again");
  t.boxWidth.SetValueQuietly(300);
  t.boxHeight.SetValueQuietly(80);
  const std::shared_ptr<DS_ABObj> glow = d.CreateObject();
  const std::shared_ptr<DS_ABObj> text = t.CreateObject();
  glow->FrameMove(0.02f);
  text->FrameMove(0.02f);
  RenderFrame({text, glow});
  // The scene is ended before the device is lost.
  device.EndScene();

  // Lost in order: device, layer, manager. Reset succeeds only once the default pool holds
  // nothing, then the manager and the layer are brought back.
  device.LoseDevice();
  layer->OnDeviceLost();
  DS_DocResManager::Current()->OnDeviceLost();
  device.AllowReset();
  ASSERT_TRUE(device.Reset()) << "nothing of the default pool is held";
  DS_DocResManager::Current()->OnDeviceReset();
  layer->OnDeviceReset();
  auto& textClone =
      static_cast<DS_StaticTextConstructor&>(std::static_pointer_cast<DS_FXObj>(text)->Effects());
  ASSERT_TRUE(textClone.textTarget->current());
  // The text target comes back at the box size, and the glow target at 512.
  EXPECT_EQ(300u, textClone.textTarget->width()) << "the box's size, not the mask size";
  EXPECT_EQ(512u, std::static_pointer_cast<DS_GlowingObj>(glow)->GlowTarget()->width());

  // A new scene has to begin before the next frame can draw.
  ASSERT_TRUE(device.BeginScene());
  device.log().Clear();
  calls.clear();
  glow->FrameMove(0.04f);
  text->FrameMove(0.04f);
  RenderFrame({text, glow});
  EXPECT_EQ(1u, device.log().Count<FontCall>());
  const std::vector<std::string> sequence = Sequence();
  // One indexed draw each for the glow mask, the glow sprites and the text quad.
  EXPECT_EQ(3, std::count(sequence.begin(), sequence.end(), "draw indexed")) << "mask, sprites, text";
}

}  // namespace
