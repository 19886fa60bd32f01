// The sprite chain's stored parts: each version's fields, where old documents kept the speed
// and their embedded images, and byte-identical round trips through scene files.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "document/DocumentWriter.h"
#include "objects/SpriteTestFamily.h"
#include "player/DocumentLoading.h"
#include "resources/MemoryLibraries.h"
#include "scene/SceneTestFiles.h"
#include "tools/scene/SceneError.h"
#include "tools/scene/SceneTranscoder.h"

namespace sprite_tests {
namespace {

using nlohmann::json;

// This is the innermost part of the chain. Every view part embeds it as its base, and it carries
// the name the read family must report.
json ConstructorPart() {
  return {{"class", "DS_ABObj_Constructor"}, {"version", 1}, {"name", "Gulls"}};
}

// A view part of that version with speed 60 where the version holds it.
json ViewPart(int version) {
  // Each part nests its parent part under base, so the family, sprite, view and constructor parts
  // form one chain.
  json view = {
      {"class", "DS_ViewObjCtrl"},
      {"version", version},
      {"viewRect",
       {{"left", 1}, {"right", 2}, {"top", 3}, {"bottom", 4}, {"centerX", 5}, {"centerY", 4294967295u}}},
      {"viewLeft", 0.25},
      {"viewRight", 0.75},
      {"viewTop", 0.1},
      {"viewBottom", 0.9},
      {"flag", true}};
  // View parts below version 2 carry no speed.
  if (version >= 2) view["speed"] = 60;
  view["base"] = ConstructorPart();
  return view;
}

// A sprite part of that version naming every field the version holds; speed 70 where it
// holds one.
json SpriteJson(int version, int viewVersion) {
  json sprite = {{"class", "DS_BaseSpriteProp"}, {"version", version}, {"base", ViewPart(viewVersion)}};
  sprite["particleCount"] = 12;
  // Sprite parts from version 3 on drop the speed. The read speed then comes from the view part,
  // or is the default 50 when the view part is version 1, as the case table shows.
  if (version < 3) sprite["speed"] = 70;
  sprite["spriteSize"] = 32;
  sprite["transparency"] = 50;
  sprite["blendMode"] = 1;
  sprite["color"] = 0x0080FF;
  sprite["pulseSpeed"] = 0.5;
  sprite["pulseMin"] = 0.25;
  sprite["pulseMax"] = 1.25;
  sprite["scaleMin"] = 0.5;
  sprite["scaleMax"] = 2;
  // Version 1 stores images as legacy entries. The two with resourceId 0 name files that the
  // fixture writes into its folder, while the overlay names a library resource.
  if (version == 1) {
    sprite["legacyImages"] =
        json::array({{{"resourceId", 0}, {"library", ""}, {"name", "a.png"}, {"file", "in/a.png"}},
                     {{"resourceId", 0}, {"library", ""}, {"name", "b.png"}, {"file", "in/b.png"}}});
    sprite["legacyOverlay"] = {{"resourceId", 3}, {"library", "common_res.dll"}, {"name", "glow.png"}};
  } else {
    sprite["texture"] = {{"name", "fish.png"}, {"stamp", 9}};
    sprite["overlayTexture"] = {{"name", ""}, {"stamp", 0}};
  }
  sprite["storedCount"] = 4;
  sprite["storedValue"] = 1.5;
  sprite["frameCount"] = 4;
  sprite["frameRate"] = 8;
  sprite["animateFrames"] = true;
  if (version == 1) sprite["legacyFrameTimes"] = json::array({0.1, 0.2});
  // Each later version adds fields: textureSource from 4, the flips from 5, and
  // redrawOnFrameChange from 6. Naming one of them in an earlier version is refused, as a test
  // checks.
  if (version >= 4) sprite["textureSource"] = 1;
  if (version >= 5) {
    sprite["flipVertical"] = 1;
    sprite["flipHorizontal"] = 2;
  }
  if (version >= 6) sprite["redrawOnFrameChange"] = 3;
  return sprite;
}

json Scene(const json& sprite) {
  // The family part adds drift and wraps the sprite part. The scene holds the family as the only
  // constructor of its first slide.
  const json family = {{"class", "TestSprites"}, {"version", 1}, {"drift", 2.5}, {"base", sprite}};
  return {{"root", {{"slides", json::array({{{"objectConstructors", json::array({family})}}})}}}};
}

class SpritePart : public SpriteFixture {
 protected:
  SpritePart() : folder_("sprite-part") {
    // The family must be registered before any scene naming TestSprites is compiled or read.
    RegisterTestSprites();
    folder_.Write("in/a.png", {0x89, 'P', 'N', 'G', 1});
    folder_.Write("in/b.png", {0x89, 'P', 'N', 'G', 2});
  }
  // The test-only family leaves the registry with the test, so that later tests in the same
  // process (the scene schema walks every registered class) see only the program's classes.
  ~SpritePart() override { document::ConstructorRegistry().erase(base::ds_string(TestSprites::kClassName)); }

  // Compiling against the fixture's folder lets the file entries of version 1 resolve.
  std::vector<std::uint8_t> Compile(const json& scene) { return scene::CompileScene(scene, folder_.path()); }

  // The family as the player reads it from those bytes.
  static std::unique_ptr<TestSprites> Read(const std::vector<std::uint8_t>& bytes) {
    // The bytes are parsed as the player parses them, and exactly one constructor of the family's
    // class is expected there.
    DocumentParts parts = ReadDocumentParts(bytes);
    auto& constructors = parts.root->slides.at(0)->objectConstructors;
    EXPECT_EQ(1u, constructors.size());
    auto* read = dynamic_cast<TestSprites*>(constructors.at(0).get());
    EXPECT_NE(nullptr, read);
    // The returned clone is owned by the caller and so outlives parts, which is destroyed on
    // return. A failed cast gives null, which every caller asserts against.
    return read ? std::unique_ptr<TestSprites>(static_cast<TestSprites*>(read->Clone().release())) : nullptr;
  }

  // Dumped to a scene and compiled again.
  std::vector<std::uint8_t> RoundTrip(const std::vector<std::uint8_t>& bytes) {
    // The dump yields a scene plus its embedded files. Writing the files into a new folder and
    // compiling the re-parsed scene text must give the original bytes back.
    scene::DumpedScene dumped = scene::DumpDocument(bytes, "dumped.files");
    scene::TemporaryFolder folder("sprite-part-dumped");
    for (const auto& file : dumped.files) folder.Write(file.relativePath, file.bytes);
    return scene::CompileScene(json::parse(dumped.scene.dump(2)), folder.path());
  }

 private:
  scene::TemporaryFolder folder_;
};

TEST_F(SpritePart, EachVersionReadsItsFieldsAndRoundTripsByteForByte) {
  struct Case {
    int sprite, view;
    std::uint32_t speed;  // 70 from the sprite part, 60 from the view part, else the default
    std::uint32_t textureSource, flipHorizontal, redraw;
  };
  // In case {3, 1, 50}, the sprite part has dropped speed and the version 1 view part never had
  // it, so the default 50 remains. Fields a version lacks read as 0.
  const Case cases[] = {
      {1, 1, 70, 0, 0, 0}, {2, 1, 70, 0, 0, 0}, {2, 2, 70, 0, 0, 0}, {3, 1, 50, 0, 0, 0},
      {3, 2, 60, 0, 0, 0}, {4, 2, 60, 1, 0, 0}, {5, 2, 60, 1, 2, 0}, {6, 2, 60, 1, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sprite part " << c.sprite << ", view part " << c.view);
    const std::vector<std::uint8_t> bytes = Compile(Scene(SpriteJson(c.sprite, c.view)));
    // Byte equality shows the dump keeps every field each version holds, legacy images included.
    EXPECT_EQ(bytes, RoundTrip(bytes));
    const std::unique_ptr<TestSprites> read = Read(bytes);
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(2.5f, read->drift);
    EXPECT_EQ(u"Gulls", read->name);
    EXPECT_TRUE(read->flag);
    EXPECT_EQ(c.speed, read->speed.Value());
    EXPECT_EQ(12u, read->particleCount.Value());
    EXPECT_EQ(32u, read->spriteSize.Value());
    EXPECT_EQ(127, read->transparency.Derived()) << "the alpha follows the stored transparency";
    EXPECT_EQ(1u, read->blendMode.Value());
    EXPECT_EQ(0x0080FFu, read->color.Value());
    EXPECT_EQ(1.25f, read->pulseMax);
    EXPECT_EQ(2.0f, read->scaleMax);
    EXPECT_EQ(4u, read->storedCount);
    EXPECT_EQ(1.5f, read->storedValue);
    EXPECT_EQ(4u, read->frameCount);
    EXPECT_EQ(8.0f, read->frameRate);
    EXPECT_TRUE(read->animateFrames);
    EXPECT_EQ(c.textureSource, read->textureSource);
    EXPECT_EQ(c.flipHorizontal, read->flipHorizontal.Value());
    EXPECT_EQ(c.redraw, read->redrawOnFrameChange.Value());
    // Only version 1 keeps the legacy images, overlay and frame times, and its texture link stays
    // empty. Later versions have no legacy images and read the fish.png link instead.
    if (c.sprite == 1) {
      ASSERT_EQ(2u, read->legacyImages.size());
      EXPECT_EQ(u"b.png", read->legacyImages[1].name);
      EXPECT_EQ(3, read->legacyOverlay.resourceId);
      EXPECT_EQ((std::vector<float>{0.1f, 0.2f}), read->legacyFrameTimes);
      EXPECT_TRUE(read->texture.Name().empty());
    } else {
      EXPECT_TRUE(read->legacyImages.empty());
      EXPECT_EQ((LinkKey{u"fish.png", 9}), read->texture.Key());
    }
  }
}

// textureSource exists only from version 4 on, so a version 2 sprite part naming it must make
// compilation throw SceneError.
TEST_F(SpritePart, AFieldTheVersionDoesNotHoldIsRefused) {
  json sprite = SpriteJson(2, 2);
  sprite["textureSource"] = 1;
  EXPECT_THROW(Compile(Scene(sprite)), scene::SceneError);
}

// A family built in memory and written whole is read back through the same path as compiled bytes.
// Written this way it takes the current version, so speed, textureSource and redrawOnFrameChange
// all come back.
TEST_F(SpritePart, AWrittenFamilyReadsBackAsTheCurrentVersion) {
  TestSprites sprites;
  sprites.drift = 4;
  sprites.name = u"Rain";
  sprites.speed.SetValueQuietly(90);
  sprites.textureSource = 1;
  sprites.redrawOnFrameChange.SetValueQuietly(1);
  sprites.texture.SetKeyQuietly({u"rain.png", 3});
  DS_SlideShow_Light root;
  auto slide = std::make_shared<DS_SlideContainer>();
  slide->objectConstructors.push_back(std::make_shared<TestSprites>(sprites));
  root.slides.push_back(slide);
  DocumentWriter writer;
  // The writer lays down the header string, then the root, then the resource manager, and Read
  // must parse exactly that sequence.
  const std::u16string header = u"KVR v 4.0.0";
  writer.WriteString(&header);
  root.Write(&writer);
  DS_DocResManager manager;
  manager.Write(&writer);

  const std::unique_ptr<TestSprites> read = Read(writer.bytes());
  ASSERT_NE(nullptr, read);
  EXPECT_EQ(4.0f, read->drift);
  EXPECT_EQ(u"Rain", read->name);
  EXPECT_EQ(90u, read->speed.Value());
  EXPECT_EQ(1u, read->textureSource);
  EXPECT_EQ(1u, read->redrawOnFrameChange.Value());
  EXPECT_EQ((LinkKey{u"rain.png", 3}), read->texture.Key());
}

TEST_F(SpritePart, ASlideMakesMovesAndDrawsItsSprites) {
  const std::unique_ptr<DS_SlideShow_Light> root =
      LoadDocument(Compile(Scene(SpriteJson(6, 2))), std::make_shared<resources::testing::MemoryLibraries>());
  DS_SlideContainer& slide = *root->slides.at(0);
  // BuildRuntime must turn the one family into exactly one runtime object and leave no
  // constructors on the slide.
  slide.BuildRuntime();
  ASSERT_EQ(1u, slide.runtimeObjects.size());
  EXPECT_TRUE(slide.objectConstructors.empty()) << "only the clone lives on";
  slide.Activate();
  auto& object = dynamic_cast<DS_SpriteArrayObj&>(*slide.runtimeObjects[0]);
  EXPECT_EQ(12u, object.Particles().size());
  // The sprite part is version 6 and the view part version 2, so the speed comes from the view
  // part: 60.
  EXPECT_EQ(60u, object.Sprites().speed.Value());

  ASSERT_TRUE(device.BeginScene());
  // The log is cleared after BeginScene so that only this frame's draws are counted.
  device.log().Clear();
  slide.FrameMove(0.1f);
  slide.Render(0);
  device.EndScene();
  std::size_t spriteDraws = 0;
  for (const std::size_t at : device.log().DrawPositions()) {
    const auto& draw = device.log().At<gfx::recording::Draw>(at);
    // A sprite draw is recognised as indexed, with PCT vertices and 24 primitives, which is two
    // triangles for each of the 12 particles. Exactly one such draw means all particles go out in
    // a single batch.
    if (draw.indexed && draw.primitiveCount == 24 && draw.stride == sizeof(DX_V::PCT)) ++spriteDraws;
  }
  EXPECT_EQ(1u, spriteDraws);
}

}  // namespace
}  // namespace sprite_tests
