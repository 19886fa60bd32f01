// The image-effects example and the default wallpaper's lake as the player loads them: every
// effect finds its effect file (the library's or the embedded one) with the technique it draws
// with, the masked ones their mask, and a frame of each slide draws through them.
#include <gtest/gtest.h>

#include <set>

#include "effects/DS_BrushObj.h"
#include "effects/DS_FX_Constructor.h"
#include "player/ExampleSceneFixture.h"

namespace {

class ImageEffectsExample : public ExampleSceneFixture {
 protected:
  ImageEffectsExample() : ExampleSceneFixture(960, 540) {}

  static std::vector<DS_BrushObj*> Effects(const DS_SlideContainer& slide) {
    return ObjectsOf<DS_BrushObj>(slide);
  }
};

TEST_F(ImageEffectsExample, EveryRegisteredEffectHasASlideAndDrawsThere) {
  Load(ResFile("examples/image-effects.json"));
  std::set<std::u16string> classes;
  for (const auto& slide : root->slides) {
    SCOPED_TRACE(base::Utf16ToUtf8(slide->name.Value()));
    const std::vector<DS_BrushObj*> effects = Effects(*slide);
    ASSERT_FALSE(effects.empty());
    for (DS_BrushObj* effect : effects) {
      DS_FX_Constructor& fx = effect->Effect();
      classes.emplace(fx.ClassName());
      EXPECT_TRUE(fx.HasEffect()) << base::Utf16ToUtf8(fx.ClassName());
      if (fx.fullScreen.Value() == 0 && fx.region.corners[0].Value().x == 0) {
        EXPECT_NE(nullptr, fx.GetMaskTexture()) << "a local effect over the picture needs its mask";
      }
    }
    // A frame of the slide draws every effect through its passes.
    slide->Activate();
    device.log().Clear();
    ASSERT_TRUE(device.BeginScene());
    slide->FrameMove(0.5f);
    slide->FrameMove(1.0f);
    slide->Render(0);
    device.EndScene();
    slide->Deactivate();
    std::size_t begins = 0;
    for (const auto& record : device.log().records()) {
      if (const auto* call = std::get_if<gfx::recording::EffectCall>(&record)) {
        begins += call->op == gfx::recording::EffectOp::Begin ? 1 : 0;
      }
    }
    EXPECT_GE(begins, effects.size());
  }
  EXPECT_EQ(13u, classes.size());
}

TEST_F(ImageEffectsExample, TheDefaultWallpapersLakeRipplesInsideItsMask) {
  Load(ResFile("default-scene.json"));
  const std::vector<DS_BrushObj*> effects = Effects(*root->slides.at(0));
  ASSERT_EQ(1u, effects.size());
  DS_FX_Constructor& water = effects[0]->Effect();
  EXPECT_EQ(u"DS_WaterFX", water.ClassName());
  EXPECT_TRUE(water.HasEffect());
  EXPECT_NE(nullptr, water.GetMaskTexture());
  EXPECT_FALSE(effects[0]->NeedsBackground());
}

}  // namespace
