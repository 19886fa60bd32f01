// The sprites of the shared library as the program gets them: every picture and the firefly
// frame package, taken from the files the library's resource script names, through the
// resource manager's library path.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CommonResFiles.h"
#include "MemoryLibraries.h"
#include "document/DescribedItem.h"
#include "document/DocumentWriter.h"
#include "document/StreamFieldWriter.h"
#include "gfx/recording/RecordingDevice.h"
#include "player/DocumentLoading.h"
#include "resources/DS_DocResManager.h"
#include "resources/DS_FileLink3.h"
#include "resources/DS_ImageFileLink.h"
#include "resources/RenderDevice.h"

namespace {

using gfx::recording::RecordedTexture;
using gfx::recording::RecordingDevice;
using resources::ResourceKind;
using resources::testing::CommonResTable;
using resources::testing::MemoryLibraries;

// A document with no slides and an empty resource manager, loaded with the library.
std::vector<std::uint8_t> EmptyDocument() {
  // Writes the parts in the order the loader reads them: header string, slide show root, the
  // manager's class header and pushed version 3, then the manager's fields. The manager is
  // default-built, so every section is empty.
  DocumentWriter bytes;
  StreamFieldWriter fields(bytes);
  base::ds_string header = u"KVR v 4.0.0";
  fields.String("header", header);
  DS_SlideShow_Light root;
  document::DescribeRecord(fields, root);
  DS_DocResManager manager;
  base::ds_string className(DS_DocResManager::kClassName);
  std::int32_t version = 3;
  fields.ClassHeader(className, version);
  fields.PushVersion(version);
  manager.Describe(fields);
  return bytes.bytes();
}

// Fixture order matters: the render device is set and the library is filled before LoadDocument,
// so the manager that loading makes current can make textures on the recording device and find the
// library's resources.
class CommonResSpritesTest : public ::testing::Test {
 protected:
  CommonResSpritesTest() {
    resources::SetRenderDevice(&device);
    resources::testing::AddCommonRes(*libraries);
    // `root` holds the loaded document for the whole test, and LoadDocument shares the same
    // MemoryLibraries whose `opens` counter the tests read.
    root = LoadDocument(EmptyDocument(), libraries);
  }
  ~CommonResSpritesTest() override {
    // Clears both process-wide settings so the next test does not see this test's manager or a
    // destroyed device.
    DS_DocResManager::SetCurrent(nullptr);
    resources::SetRenderDevice(nullptr);
  }

  // Takes the top byte of the 32-bit pixel at level 0 as alpha. The cast holds only because every
  // texture here comes from the RecordingDevice.
  static std::uint8_t Alpha(const gfx::TexturePtr& texture, int x, int y) {
    return static_cast<std::uint8_t>(static_cast<RecordedTexture&>(*texture).level(0).Pixel32(x, y) >> 24);
  }

  RecordingDevice device;
  std::shared_ptr<MemoryLibraries> libraries = std::make_shared<MemoryLibraries>();
  std::unique_ptr<DS_SlideShow_Light> root;
};

// Guards the test with the resource script itself: if id 132 leaves common_res.rc, this fails here
// instead of at a confusing lookup.
TEST_F(CommonResSpritesTest, TheFireflyPackageGivesThreeFramesWithTheirTimes) {
  ASSERT_TRUE(CommonResTable().contains(132));
  DocTexture& firefly = DS_DocResManager::Current()->GetTexturePackage(DS_FileLink3(u"common_res.dll", 132));
  // A package gives one texture per frame and one time per frame, so frames and frameTimes have
  // the same length here.
  ASSERT_EQ(3u, firefly.frames.size());
  EXPECT_EQ((std::vector<float>{0.12f, 0.2f, 0.16f}), firefly.frameTimes);
  EXPECT_EQ(32, firefly.width);
  EXPECT_EQ(32, firefly.height);
  EXPECT_FLOAT_EQ(1.0f, firefly.aspect);
  for (const auto& frame : firefly.frames) {
    ASSERT_NE(nullptr, frame);
    // Pixel (0,0) is a corner of each 32 by 32 frame.
    EXPECT_EQ(0, Alpha(frame, 0, 0)) << "a glow on a clear ground";
  }
  // The glow breathes: the middle frame is the brightest, the first the dimmest.
  EXPECT_LT(Alpha(firefly.frames[0], 16, 10), Alpha(firefly.frames[2], 16, 10));
  // Together with the line above, this fixes the order at pixel (16, 10): frame 0 < frame 2 <
  // frame 1.
  EXPECT_LT(Alpha(firefly.frames[2], 16, 10), Alpha(firefly.frames[1], 16, 10));

  // A second lookup is the same record: the library is read once.
  const int opens = libraries->opens;
  // Same address means the manager returns its cached record. The unchanged `opens` count shows
  // the library was not opened again.
  EXPECT_EQ(&firefly, &DS_DocResManager::Current()->GetTexturePackage(DS_FileLink3(u"common_res.dll", 132)));
  EXPECT_EQ(opens, libraries->opens);
}

// Ids 120 to 131 with the sizes the library's files have. The checks expect each to load as one
// frame whose aspect is height over width.
TEST_F(CommonResSpritesTest, EverySpriteIsASmallPowerOfTwoPictureWithAlpha) {
  struct Sprite {
    std::uint32_t id;
    int width, height;
  };
  // Strips hold four frames side by side.
  const Sprite sprites[] = {{120, 256, 32}, {121, 256, 64},  {122, 64, 64},   {123, 32, 256},
                            {124, 64, 64},  {125, 256, 256}, {126, 128, 256}, {127, 64, 128},
                            {128, 64, 64},  {129, 16, 64},   {130, 64, 128},  {131, 256, 64}};
  std::vector<DS_ImageFileLink> links;
  for (const Sprite& sprite : sprites) links.emplace_back(u"common_res.dll", sprite.id);
  // GetTextures answers in link order, so textures[i] belongs to sprites[i].
  const std::vector<DocTexture> textures = DS_DocResManager::Current()->GetTextures(links);
  ASSERT_EQ(std::size(sprites), textures.size());
  for (std::size_t i = 0; i < textures.size(); ++i) {
    // Tags each failure with the sprite id, since a loop failure would otherwise not say which
    // sprite.
    SCOPED_TRACE(sprites[i].id);
    ASSERT_EQ(1u, textures[i].frames.size());
    ASSERT_NE(nullptr, textures[i].frames[0]);
    EXPECT_EQ(sprites[i].width, textures[i].width);
    EXPECT_EQ(sprites[i].height, textures[i].height);
    // For id 120, 32 / 256 = 0.125. For id 123, 256 / 32 = 8.
    EXPECT_FLOAT_EQ(static_cast<float>(sprites[i].height) / sprites[i].width, textures[i].aspect);
    EXPECT_EQ(0, Alpha(textures[i].frames[0], 0, 0)) << "the corner is clear";
  }
}

// The script has no id 199. The package lookup then gives a record with no frames and no times,
// not one null frame.
TEST_F(CommonResSpritesTest, AnIdTheLibraryLacksGivesAnEmptyPackage) {
  const DocTexture& missing =
      DS_DocResManager::Current()->GetTexturePackage(DS_FileLink3(u"common_res.dll", 199));
  EXPECT_TRUE(missing.frames.empty());
  EXPECT_TRUE(missing.frameTimes.empty());
}

}  // namespace
