// The example scene and the default wallpaper as the player plays them: every sprite family
// of the example builds its runtime object with textures from the shared library, the frame
// package and the embedded picture, and moves and draws for a few seconds.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "player/ExampleSceneFixture.h"
#include "render/DS_SpriteArrayObj.h"

namespace {

// Scenes are loaded through the player fixture, and the test inspects the sprite array objects
// built for each slide.
class ExampleScenesTest : public ExampleSceneFixture {
 protected:
  // Every test sets the shared render context to a 1920×1080 picture before loading.
  ExampleScenesTest() {
    resources::TheRenderContext().pictureWidth = 1920;
    resources::TheRenderContext().pictureHeight = 1080;
  }

  static std::vector<DS_SpriteArrayObj*> Sprites(const DS_SlideContainer& slide) {
    return ObjectsOf<DS_SpriteArrayObj>(slide);
  }
};

// The example must hold one slide whose sprite objects cover 13 distinct class names. Each object
// must have at least one texture frame and no null frames.
TEST_F(ExampleScenesTest, TheParticlesExampleShowsEveryFamilyWithItsPictures) {
  Load(ResFile("examples/particles.json"));
  ASSERT_EQ(1u, root->slides.size());
  const auto sprites = Sprites(*root->slides[0]);
  std::set<std::u16string> families;
  bool package = false, embedded = false, additive = false;
  // The flags record whether any object uses texture source 1 with 3 frames, whether any uses the
  // embedded leaf picture, and whether any uses blend mode 1.
  for (DS_SpriteArrayObj* object : sprites) {
    const DS_ParticleSystemCtrl& clone = object->Sprites();
    families.emplace(clone.ClassName());
    SCOPED_TRACE(base::Utf16ToUtf8(std::u16string(clone.ClassName())));
    EXPECT_FALSE(object->docTexture.frames.empty()) << "a picture for every family";
    for (const auto& frame : object->docTexture.frames) EXPECT_NE(nullptr, frame);
    package |= clone.textureSource == 1 && object->docTexture.frames.size() == 3;
    embedded |= clone.texture.Key().name == u"maple-leaf.png";
    additive |= clone.blendMode.Value() == 1;
  }
  EXPECT_EQ(13u, families.size());
  EXPECT_TRUE(package) << "the firefly frame package";
  EXPECT_TRUE(embedded) << "the embedded leaf";
  EXPECT_TRUE(additive);

  // FrameMove takes absolute times, so 100 frames at 0.05 s run the slide for 5 s. Every particle
  // must then still have finite position and axes.
  for (int frame = 1; frame <= 100; ++frame) root->slides[0]->FrameMove(frame * 0.05f);
  for (DS_SpriteArrayObj* object : sprites) {
    for (const SpriteParticle& particle : object->Particles()) {
      ASSERT_TRUE(std::isfinite(particle.position.x) && std::isfinite(particle.position.y));
      ASSERT_TRUE(std::isfinite(particle.up.x) && std::isfinite(particle.right.x));
    }
  }
}

// Each of the two slides must draw between 150 and 1000 sprites in total. It then runs 30 frames
// of 0.1 s, checked only by completing.
TEST_F(ExampleScenesTest, TheDefaultWallpaperHasAFewHundredSpritesOnEachSlide) {
  Load(ResFile("default-scene.json"));
  ASSERT_EQ(2u, root->slides.size());
  for (const auto& slide : root->slides) {
    std::uint32_t count = 0;
    for (DS_SpriteArrayObj* object : Sprites(*slide)) {
      count += object->Sprites().DrawnCount();
      EXPECT_FALSE(object->docTexture.frames.empty());
    }
    EXPECT_GE(count, 150u);
    EXPECT_LE(count, 1000u);
    for (int frame = 1; frame <= 30; ++frame) slide->FrameMove(frame * 0.1f);
  }
}

}  // namespace
