// The texture loader: library pictures with their fallbacks and caches, pictures from memory,
// the program's own pictures, meshes, and the current loader.
#include "resources/TextureLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MemoryLibraries.h"
#include "TestPictures.h"
#include "gfx/recording/RecordingDevice.h"

namespace resources {
namespace {

using gfx::recording::RecordedTexture;
using gfx::recording::RecordingDevice;
using testing::AsBytes;
using testing::MemoryLibraries;
using testing::SolidPng;

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;

// Text mesh with four vertices and one four-index face. The mesh test expects 4 vertices and 2
// faces from it.
constexpr std::string_view kQuad = R"(xof 0303txt 0032
Mesh {
  4; 0;0;0;, 0;2;0;, 4;2;0;, 4;0;0;;
  1; 4;0,1,2,3;;
})";

std::uint32_t Colour(const gfx::TexturePtr& texture) {
  // The cast relies on the recording device's textures. Reading pixel (0, 0) is enough because
  // every test picture is a single colour.
  return static_cast<RecordedTexture&>(*texture).level(0).Pixel32(0, 0);
}

// A picture record of a library resource, with an embedded copy.
DocFileData LibraryPicture(std::u16string library, std::int32_t id, std::vector<std::uint8_t> bytes) {
  // Only the id, library name and bytes are set; every other field keeps its default.
  DocFileData file;
  file.resourceId = id;
  file.libraryName = std::move(library);
  file.bytes = std::move(bytes);
  return file;
}

class TextureLoaderTest : public ::testing::Test {
 protected:
  RecordingDevice device;
  // The loader shares this library set with the test, so tests can Add before loading and read
  // opens afterwards.
  std::shared_ptr<MemoryLibraries> libraries = std::make_shared<MemoryLibraries>();
  TextureLoader loader{device, libraries};
};

TEST_F(TextureLoaderTest, LibraryPicturesPreferTheLibraryAndFallBackToTheEmbeddedCopy) {
  struct Case {
    const char* what;
    bool libraryHasPicture;
    std::uint32_t colour;
    std::int32_t width, height;
  };
  for (const Case& c :
       {Case{"library has it", true, kGreen, 8, 4}, Case{"library lacks it", false, kRed, 4, 2}}) {
    // Each case gets a fresh device and libraries, so one case's caches cannot answer for the
    // other.
    RecordingDevice caseDevice;
    auto caseLibraries = std::make_shared<MemoryLibraries>();
    // The green 8 × 4 sits under id 6 or id 7. The record asks for 6, so only the first case finds
    // it; the other falls back to the embedded red 4 × 2.
    caseLibraries->Add(u"common_res.dll", ResourceKind::Dds, c.libraryHasPicture ? 6 : 7,
                       SolidPng(8, 4, kGreen));
    TextureLoader caseLoader(caseDevice, caseLibraries);

    const TextureInfo info =
        caseLoader.CreateTexture(LibraryPicture(u"common_res.dll", 6, AsBytes(SolidPng(4, 2, kRed))));
    ASSERT_NE(nullptr, info.texture) << c.what;
    EXPECT_EQ(c.colour, Colour(info.texture)) << c.what;
    EXPECT_EQ(c.width, info.width) << c.what;
    EXPECT_EQ(c.height, info.height) << c.what;
    // Aspect is height over width: 4 / 8 and 2 / 4 both give 0.5.
    EXPECT_FLOAT_EQ(0.5f, info.aspect) << c.what;
  }
}

TEST_F(TextureLoaderTest, OneLibraryPictureIsMadeOnceForEveryRecordOfIt) {
  libraries->Add(u"common_res.dll", ResourceKind::Dds, 6, SolidPng(8, 4, kGreen));
  const TextureInfo first = loader.CreateTexture(LibraryPicture(u"common_res.dll", 6, {}));
  // The second record carries different bytes yet gets the same texture. The cache is keyed by
  // library and id, not by content.
  const TextureInfo second =
      loader.CreateTexture(LibraryPicture(u"common_res.dll", 6, AsBytes(SolidPng(4, 2, kRed))));
  EXPECT_EQ(first.texture, second.texture);
  EXPECT_EQ(1, libraries->opens) << "an opened library is kept";
  EXPECT_EQ(1u, device.LiveTextures().size());
}

TEST_F(TextureLoaderTest, RecordsOfAMissingLibraryShareOneTextureFromTheirBytes) {
  const TextureInfo first =
      loader.CreateTexture(LibraryPicture(u"gone.dll", 9, AsBytes(SolidPng(4, 2, kRed))));
  const TextureInfo second =
      loader.CreateTexture(LibraryPicture(u"gone.dll", 9, AsBytes(SolidPng(8, 8, kGreen))));
  ASSERT_NE(nullptr, first.texture);
  EXPECT_EQ(first.texture, second.texture);
  EXPECT_EQ(kRed, Colour(second.texture));
  EXPECT_EQ(4, second.width);

  const TextureInfo otherId =
      loader.CreateTexture(LibraryPicture(u"gone.dll", 10, AsBytes(SolidPng(8, 8, kGreen))));
  EXPECT_NE(first.texture, otherId.texture);
}

TEST_F(TextureLoaderTest, AnUndecodablePictureOfAMissingLibraryKeepsThePresetSize) {
  const TextureInfo first = loader.CreateTexture(LibraryPicture(u"gone.dll", 9, {1, 2, 3}));
  const TextureInfo second = loader.CreateTexture(LibraryPicture(u"gone.dll", 9, {}));
  // Neither record yields a texture, yet both report 800 × 600, with aspect 600 / 800 = 0.75.
  for (const TextureInfo& info : {first, second}) {
    EXPECT_EQ(nullptr, info.texture);
    EXPECT_EQ(800, info.width);
    EXPECT_EQ(600, info.height);
    EXPECT_FLOAT_EQ(0.75f, info.aspect);
  }
}

TEST_F(TextureLoaderTest, ANamedFileIsMadeOnlyFromItsEmbeddedBytes) {
  DocFileData file;
  file.name = u"\\\\server\\share\\sky.png";
  // The name is never opened as a library, so opens stays 0. Without bytes, the width is 0 and the
  // aspect is 1.
  const TextureInfo withoutBytes = loader.CreateTexture(file);
  EXPECT_EQ(nullptr, withoutBytes.texture);
  EXPECT_EQ(0, withoutBytes.width);
  EXPECT_FLOAT_EQ(1.0f, withoutBytes.aspect);

  file.bytes = AsBytes(SolidPng(2, 6, kGreen));
  const TextureInfo withBytes = loader.CreateTexture(file);
  ASSERT_NE(nullptr, withBytes.texture);
  EXPECT_EQ(kGreen, Colour(withBytes.texture));
  // 6 / 2 = 3.
  EXPECT_FLOAT_EQ(3.0f, withBytes.aspect);
  EXPECT_EQ(0, libraries->opens);
}

TEST_F(TextureLoaderTest, PicturesFromMemoryHaveOneManagedLevelOfTheirOwnSize) {
  const auto png = SolidPng(6, 3, kRed);
  const TextureInfo info = loader.CreateTextureFromMemory(std::span<const std::byte>(png));
  ASSERT_NE(nullptr, info.texture);
  const gfx::TextureDesc desc = info.texture->Desc();
  EXPECT_EQ(1u, desc.levels);
  EXPECT_EQ(gfx::Pool::Managed, desc.pool);
  // The texture keeps the picture's own width of 6; it is not rounded up.
  EXPECT_EQ(6u, desc.width);
  EXPECT_EQ(6, info.width);
  EXPECT_EQ(3, info.height);

  // 64 bytes of one repeated value are not a picture, so the loader returns a null texture and a
  // zero size.
  const std::vector<std::byte> garbage(64, std::byte{0x42});
  const TextureInfo none = loader.CreateTextureFromMemory(std::span<const std::byte>(garbage));
  EXPECT_EQ(nullptr, none.texture);
  EXPECT_EQ(0, none.width);
  EXPECT_EQ(0, none.height);
}

TEST_F(TextureLoaderTest, OwnPicturesComeFromTheProgramWithTheirMipChain) {
  // The empty library name stands for the program's own resources.
  libraries->Add(u"", ResourceKind::Dds, 110, SolidPng(8, 8, kGreen));
  const gfx::TexturePtr texture = loader.GetOwnTexture(110);
  ASSERT_NE(nullptr, texture);
  // 8 × 8 gives levels of 8, 4, 2 and 1: four in all.
  EXPECT_EQ(4u, texture->Desc().levels);
  EXPECT_EQ(texture, loader.GetOwnTexture(110));
  EXPECT_EQ(nullptr, loader.GetOwnTexture(111));
  // Three lookups, including the miss for 111, open the program's library only once.
  EXPECT_EQ(std::vector<std::u16string>{u""}, libraries->openedNames);
}

TEST_F(TextureLoaderTest, LibraryMeshesAreSharedAndEmbeddedOnesMadeFromTheirBytes) {
  libraries->Add(u"common_res.dll", ResourceKind::Dds, 70, kQuad);
  const DocMesh first = loader.CreateMesh(LibraryPicture(u"common_res.dll", 70, {}), 32);
  const DocMesh second = loader.CreateMesh(LibraryPicture(u"common_res.dll", 70, {}), 32);
  EXPECT_EQ(4u, first.vertexCount);
  EXPECT_EQ(2u, first.faceCount);
  // Both records of the library mesh get the same vertex data.
  EXPECT_EQ(first.vertices, second.vertices);

  const DocMesh embedded = loader.CreateMesh(
      LibraryPicture(u"gone.dll", 70, std::vector<std::uint8_t>(kQuad.begin(), kQuad.end())), 32);
  EXPECT_EQ(4u, embedded.vertexCount);
  // The embedded mesh is made from its own bytes, so its vertex data is separate from the
  // library's.
  EXPECT_NE(first.vertices, embedded.vertices);
  // A missing library with no bytes gives an empty mesh.
  EXPECT_EQ(0u, loader.CreateMesh(LibraryPicture(u"gone.dll", 71, {}), 32).vertexCount);
}

TEST_F(TextureLoaderTest, FirstFrameCarriesTheRecordsSize) {
  DocTexture texture;
  EXPECT_EQ(nullptr, loader.FirstFrame(texture).texture);
  texture.frames = {loader.CreateTextureFromMemory(SolidPng(4, 2, kRed)).texture, nullptr};
  texture.width = 40;
  texture.height = 20;
  texture.aspect = 0.5f;
  // FirstFrame returns frame 0 with the record's size, 40 × 20, not the picture's own 4 × 2.
  const TextureInfo info = loader.FirstFrame(texture);
  EXPECT_EQ(texture.frames[0], info.texture);
  EXPECT_EQ(40, info.width);
  EXPECT_EQ(20, info.height);
  EXPECT_FLOAT_EQ(0.5f, info.aspect);
}

TEST_F(TextureLoaderTest, TheLastLoaderMadeCurrentIsCurrentUntilItGoes) {
  loader.MakeCurrent();
  {
    TextureLoader replacement(device, libraries);
    replacement.MakeCurrent();
    EXPECT_EQ(&replacement, TextureLoader::Current());
  }
  // Destroying the current loader clears Current. It does not fall back to the loader made current
  // before it.
  EXPECT_EQ(nullptr, TextureLoader::Current());
  loader.MakeCurrent();
  EXPECT_EQ(&loader, TextureLoader::Current());
}

}  // namespace
}  // namespace resources
