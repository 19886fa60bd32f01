// The resource manager at run time: what reading makes from each section, and the lookups of
// pictures, effects, meshes, file data, fonts and mask targets.
#include "resources/DS_DocResManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MemoryLibraries.h"
#include "TestPictures.h"
#include "document/DescribedItem.h"
#include "document/DocumentWriter.h"
#include "document/StreamFieldWriter.h"
#include "gfx/recording/RecordingDevice.h"
#include "gfx/recording/RecordingFont.h"
#include "parameters/FontMediaParam.h"
#include "player/DocumentLoading.h"
#include "resources/DS_FileLink3.h"
#include "resources/DS_ImageFileLink.h"
#include "resources/RenderDevice.h"

namespace {

using gfx::recording::RecordedTexture;
using gfx::recording::RecordingDevice;
using resources::ResourceKind;
using resources::testing::AsBytes;
using resources::testing::MemoryLibraries;
using resources::testing::SolidPng;

// Opaque solid colours as packed 32-bit pixels. Colour compares them directly with Pixel32.
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;
// The mask id stored in the masks section and given again to MaskKey::FromStored to find that
// mask.
constexpr const char16_t* kMaskGuid = u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}";

// A minimal effect with one float parameter and one technique, "Fade". It is used both as an
// embedded file and as library RcData; SetTechnique("Fade") shows it compiled.
constexpr std::string_view kEffect = R"(
float Alpha;
float4 PS(float2 uv : TEXCOORD0) : COLOR { return float4(1, 1, 1, Alpha); }
technique Fade { pass P0 { PixelShader = compile ps_2_0 PS(); } }
)";

// Reads pixel (0,0) of level 0. Every test picture is one solid colour, so one pixel stands for
// the whole picture.
std::uint32_t Colour(const gfx::TexturePtr& texture) {
  return static_cast<RecordedTexture&>(*texture).level(0).Pixel32(0, 0);
}

// With the defaults (id 0, no library) this is a plain embedded file. With an id and a library
// name it is an embedded copy of a library resource.
DocFileData Embedded(std::u16string name, std::vector<std::uint8_t> bytes, std::int32_t resourceId = 0,
                     std::u16string library = {}) {
  DocFileData file;
  file.name = std::move(name);
  file.bytes = std::move(bytes);
  file.resourceId = resourceId;
  file.libraryName = std::move(library);
  return file;
}

// Bytes of the text with no terminating zero, as file contents.
std::vector<std::uint8_t> Text(std::string_view text) {
  return {text.begin(), text.end()};
}

// A whole document without slides whose manager record has the given version and sections.
std::vector<std::uint8_t> Document(std::int32_t version, DS_DocResManager& manager) {
  // Same layout as a saved document. The version goes into both the class header and the pushed
  // version, so the manager's Describe reads only the sections that version has.
  DocumentWriter bytes;
  StreamFieldWriter fields(bytes);
  base::ds_string header = u"KVR v 4.0.0";
  fields.String("header", header);
  DS_SlideShow_Light root;
  document::DescribeRecord(fields, root);
  base::ds_string className(DS_DocResManager::kClassName);
  fields.ClassHeader(className, version);
  fields.PushVersion(version);
  manager.Describe(fields);
  return bytes.bytes();
}

// Sets the render device for every test. Tests may replace `libraries` before calling Load,
// because Load passes the current pointer to the loader.
class DocResManagerTest : public ::testing::Test {
 protected:
  DocResManagerTest() { resources::SetRenderDevice(&device); }
  ~DocResManagerTest() override {
    DS_DocResManager::SetCurrent(nullptr);
    resources::SetRenderDevice(nullptr);
  }

  // Loads a document of that version made of the sections in `stored`.
  DS_DocResManager& Load(std::int32_t version, DS_DocResManager& stored) {
    // The loaded root is not kept. The test reaches the manager through Current, which loading
    // sets.
    LoadDocument(Document(version, stored), libraries);
    return *DS_DocResManager::Current();
  }
  DS_DocResManager& LoadEmpty() {
    DS_DocResManager stored;
    // Version 3 with no stored sections: nothing embedded, so every lookup goes to `libraries`.
    return Load(3, stored);
  }

  RecordingDevice device;
  std::shared_ptr<MemoryLibraries> libraries = std::make_shared<MemoryLibraries>();
};

// Pictures are read at every version; other files from version 2; masks from version 3. Version 4
// reads what 3 does.
TEST_F(DocResManagerTest, EachVersionReadsItsSections) {
  struct Case {
    std::int32_t version;
    bool otherFiles, masks;
  };
  for (const Case& c :
       {Case{1, false, false}, Case{2, true, false}, Case{3, true, true}, Case{4, true, true}}) {
    DS_DocResManager stored;
    // Each stored entry pairs a link key (name, stamp) with its file list.
    stored.imageFiles.push_back({{u"sky.png", 1}, {Embedded(u"sky.png", AsBytes(SolidPng(4, 2, kRed)))}});
    stored.otherFiles.push_back({{u"fire.fx", 2}, {Embedded(u"fire.fx", Text(kEffect))}});
    stored.masks.push_back({kMaskGuid, u"mask", true, {u"mask.png", AsBytes(SolidPng(2, 2, kBlue))}});
    DS_DocResManager& manager = Load(c.version, stored);

    const DocTexture& sky = manager.GetTexture(DS_FileLink3(u"sky.png", 1));
    ASSERT_EQ(1u, sky.frames.size()) << c.version;
    ASSERT_NE(nullptr, sky.frames[0]);
    EXPECT_EQ(kRed, Colour(sky.frames[0]));
    EXPECT_EQ(c.otherFiles, manager.GetFileData(DS_FileLink3(u"fire.fx", 2)) != nullptr) << c.version;
    // Looked up with the stored guid and flag but an empty name.
    const gfx::TexturePtr& mask = manager.MaskTexture(MaskKey::FromStored(kMaskGuid, u"", true));
    EXPECT_EQ(c.masks, mask != nullptr) << c.version;
    if (mask) {
      EXPECT_EQ(kBlue, Colour(mask));
    }
    // After loading, the picture and mask sections are empty: what they held is now kept as
    // textures in the manager.
    EXPECT_TRUE(manager.imageFiles.empty());
    EXPECT_TRUE(manager.masks.empty());
  }
}

// The three files of "fish" become three frames in file order. Times are matched to the picture by
// link key.
TEST_F(DocResManagerTest, SeveralFilesOfOnePictureAreItsFramesWithTheirTimes) {
  DS_DocResManager stored;
  stored.imageFiles.push_back({{u"fish", 1},
                               {Embedded(u"a.png", AsBytes(SolidPng(4, 4, kRed))),
                                Embedded(u"b.png", AsBytes(SolidPng(4, 4, kGreen))),
                                Embedded(u"c.png", AsBytes(SolidPng(8, 2, kBlue)))}});
  stored.imageFiles.push_back({{u"still.png", 2}, {Embedded(u"still.png", AsBytes(SolidPng(4, 4, kRed)))}});
  stored.frameTimes.push_back({{u"fish", 1}, {0.1f, 0.2f, 0.3f}});
  stored.frameTimes.push_back({{u"still.png", 2}, {0.5f}});
  DS_DocResManager& manager = Load(3, stored);

  const DocTexture& fish = manager.GetTexture(DS_FileLink3(u"fish", 1));
  ASSERT_EQ(3u, fish.frames.size());
  EXPECT_EQ(kRed, Colour(fish.frames[0]));
  EXPECT_EQ(kGreen, Colour(fish.frames[1]));
  EXPECT_EQ(kBlue, Colour(fish.frames[2]));
  EXPECT_EQ((std::vector<float>{0.1f, 0.2f, 0.3f}), fish.frameTimes);
  // Width and aspect come from the last frame, c.png (8 by 2), so the aspect is 2 / 8 = 0.25.
  EXPECT_EQ(8, fish.width) << "the last frame's size";
  EXPECT_FLOAT_EQ(0.25f, fish.aspect);

  const DocTexture& still = manager.GetTexture(DS_FileLink3(u"still.png", 2));
  EXPECT_EQ(1u, still.frames.size());
  // "still" has a stored time list of one entry, yet its record has no times; only the count of
  // frames is checked beside it.
  EXPECT_TRUE(still.frameTimes.empty());
}

// For a library link, the library's own resource wins over the embedded copy: with id 6 present,
// the 16 by 8 green picture; without it, the embedded 2 by 2 red one.
TEST_F(DocResManagerTest, AnEmbeddedLibraryPictureGivesWayToTheLibrarysOwn) {
  for (const bool libraryPresent : {true, false}) {
    auto caseLibraries = std::make_shared<MemoryLibraries>();
    if (libraryPresent) caseLibraries->Add(u"common_res.dll", ResourceKind::Dds, 6, SolidPng(16, 8, kGreen));
    // Replaced before Load, so each case's manager sees only that case's library.
    libraries = caseLibraries;
    DS_DocResManager stored;
    stored.imageFiles.push_back(
        {{u"common_res.dll", 6}, {Embedded(u"", AsBytes(SolidPng(2, 2, kRed)), 6, u"common_res.dll")}});
    DS_DocResManager& manager = Load(3, stored);

    const DocTexture& border = manager.GetTexture(DS_FileLink3(u"common_res.dll", 6));
    ASSERT_EQ(1u, border.frames.size());
    EXPECT_EQ(libraryPresent ? kGreen : kRed, Colour(border.frames[0])) << libraryPresent;
    EXPECT_EQ(libraryPresent ? 16 : 2, border.width);
  }
}

// Id 40 is absent. The first lookup makes a record with one null frame; the second returns the
// same record without reopening, so `opens` stays 1.
TEST_F(DocResManagerTest, ALibraryLinkIsTriedOnce) {
  DS_DocResManager& manager = LoadEmpty();
  const DS_FileLink3 link(u"common_res.dll", 40);
  const DocTexture& first = manager.GetTexture(link);
  const DocTexture& second = manager.GetTexture(link);
  EXPECT_EQ(&first, &second);
  ASSERT_EQ(1u, second.frames.size());
  EXPECT_EQ(nullptr, second.frames[0]);
  EXPECT_EQ(1, libraries->opens);

  // A new key after the library gained id 41. The name in the recorded open is the one the link
  // gave, in capitals.
  libraries->Add(u"common_res.dll", ResourceKind::Dds, 41, SolidPng(4, 4, kGreen));
  const DocTexture& found = manager.GetTexture(DS_FileLink3(u"COMMON_RES.DLL", 41));
  EXPECT_EQ(std::u16string(u"COMMON_RES.DLL"), libraries->openedNames.back());
  EXPECT_EQ(1u, found.frames.size());
}

// A disk path with no embedded copy gives no frames and no file data. It opens no library and
// makes no texture.
TEST_F(DocResManagerTest, AFileLinkWithoutAnEmbeddedPictureHasNoFrames) {
  DS_DocResManager& manager = LoadEmpty();
  const DocTexture& texture = manager.GetTexture(DS_FileLink3(u"C:\\pictures\\sky.png", 7));
  EXPECT_TRUE(texture.frames.empty());
  EXPECT_EQ(nullptr, manager.GetFileData(DS_FileLink3(u"C:\\pictures\\sky.png", 7)));
  EXPECT_EQ(0, libraries->opens);
  EXPECT_EQ(0u, device.LiveTextures().size());
}

// The library's RcData 75 is not an effect. The effect still compiles, so the embedded copy is
// used and the library is never opened. The second call returns the same effect pointer.
TEST_F(DocResManagerTest, AnEmbeddedEffectNeverAsksTheLibrary) {
  libraries->Add(u"common_res.dll", ResourceKind::RcData, 75, "not an effect");
  DS_DocResManager stored;
  stored.otherFiles.push_back(
      {{u"common_res.dll", 75}, {Embedded(u"", Text(kEffect), 75, u"common_res.dll")}});
  DS_DocResManager& manager = Load(3, stored);

  const gfx::EffectPtr effect = manager.GetEffect(DS_FileLink3(u"common_res.dll", 75));
  ASSERT_NE(nullptr, effect);
  EXPECT_TRUE(effect->SetTechnique("Fade"));
  EXPECT_EQ(effect, manager.GetEffect(DS_FileLink3(u"common_res.dll", 75)));
  EXPECT_EQ(0, libraries->opens);
}

// Only RcData resources become effects: the same text as Dds 77 gives null. So do unparsable text
// (78) and an unknown library name.
TEST_F(DocResManagerTest, EffectsWithoutAnEmbeddedCopyComeFromTheLibrarysRcData) {
  libraries->Add(u"common_res.dll", ResourceKind::RcData, 76, kEffect);
  libraries->Add(u"common_res.dll", ResourceKind::Dds, 77, kEffect);
  libraries->Add(u"common_res.dll", ResourceKind::RcData, 78, "technique {");
  DS_DocResManager& manager = LoadEmpty();

  EXPECT_NE(nullptr, manager.GetEffect(DS_FileLink3(u"common_res.dll", 76)));
  EXPECT_EQ(nullptr, manager.GetEffect(DS_FileLink3(u"common_res.dll", 77))) << "pictures are not effects";
  EXPECT_EQ(nullptr, manager.GetEffect(DS_FileLink3(u"common_res.dll", 78))) << "does not parse";
  EXPECT_EQ(nullptr, manager.GetEffect(DS_FileLink3(u"absent.dll", 76)));
}

// Each GetFont call asks the device for a new font (fontsMade is 2). The weak pointer expiring
// after the test's own reset shows the manager kept no reference to the first.
TEST_F(DocResManagerTest, EveryFontCallMakesANewFontAndLetsThePreviousGo) {
  DS_DocResManager& manager = LoadEmpty();
  const MaskKey key = MaskKey::FromStored(kMaskGuid, u"text", true);
  FontMediaParam font;
  font.height = 20;
  font.italic = 1;
  font.faceName = u"Tahoma";

  gfx::FontPtr first = manager.GetFont(key, font);
  ASSERT_NE(nullptr, first);
  const std::weak_ptr<gfx::Font> firstAlive = first;
  first.reset();
  const gfx::FontPtr second = manager.GetFont(key, font);
  EXPECT_TRUE(firstAlive.expired()) << "the manager let go of the first font";
  ASSERT_NE(nullptr, second);
  EXPECT_EQ(2u, device.fontsMade());
  const auto& desc = static_cast<gfx::recording::RecordingFont&>(*second).desc();
  EXPECT_EQ(20, desc.height);
  EXPECT_TRUE(desc.italic);
  // The description carries height, italic (the int 1 read as true) and face name through
  // unchanged.
  EXPECT_EQ(u"Tahoma", desc.face);
}

// Id 68 has an embedded quad and a library triangle; the quad's 4 vertices show the embedded copy
// wins. Id 70 exists only in the library: 3 vertices.
TEST_F(DocResManagerTest, MeshesAndSoundsPreferTheEmbeddedCopy) {
  constexpr std::string_view quad =
      "xof 0303txt 0032\nMesh { 4; 0;0;0;, 0;2;0;, 4;2;0;, 4;0;0;; 1; 4;0,1,2,3;; }";
  constexpr std::string_view triangle = "xof 0303txt 0032\nMesh { 3; 0;0;0;, 0;2;0;, 4;2;0;; 1; 3;0,1,2;; }";
  libraries->Add(u"common_res.dll", ResourceKind::Dds, 68, triangle);
  libraries->Add(u"common_res.dll", ResourceKind::Dds, 70, triangle);
  libraries->Add(u"common_res.dll", ResourceKind::Dds, 12, "RIFF");
  DS_DocResManager stored;
  stored.otherFiles.push_back({{u"common_res.dll", 68}, {Embedded(u"", Text(quad), 68, u"common_res.dll")}});
  DS_DocResManager& manager = Load(3, stored);

  EXPECT_EQ(4u, manager.GetMesh(DS_FileLink3(u"common_res.dll", 68), 32).vertexCount);
  EXPECT_EQ(3u, manager.GetMesh(DS_FileLink3(u"common_res.dll", 70), 32).vertexCount);
  // File data with no embedded copy comes from the library's bytes as stored.
  const DocFileData* sound = manager.GetFileData(DS_FileLink3(u"common_res.dll", 12));
  ASSERT_NE(nullptr, sound);
  EXPECT_EQ(Text("RIFF"), sound->bytes);
}

// The target starts filled with the stored mask's colour. After a device loss it holds no texture
// and no default-pool texture stays live; a reset makes and refills it.
TEST_F(DocResManagerTest, MaskTargetsStartFromTheMaskAndFollowTheDevice) {
  DS_DocResManager stored;
  stored.masks.push_back({kMaskGuid, u"mask", true, {u"mask.png", AsBytes(SolidPng(2, 2, kBlue))}});
  DS_DocResManager& manager = Load(3, stored);
  const MaskKey key = MaskKey::FromStored(kMaskGuid, u"", false);

  resources::TargetPair& pair = manager.GetMaskTarget(key);
  // GetMaskTarget returns the same pair for the same key, so references held across calls stay
  // valid.
  EXPECT_EQ(&pair, &manager.GetMaskTarget(key));
  ASSERT_NE(nullptr, pair.current());
  // 512 although the stored mask is 2 by 2.
  EXPECT_EQ(512u, pair.width());
  EXPECT_EQ(kBlue, Colour(pair.current()));

  manager.OnDeviceLost();
  EXPECT_EQ(nullptr, pair.current());
  EXPECT_EQ(0u, device.LiveDefaultPoolCount());
  manager.OnDeviceReset();
  ASSERT_NE(nullptr, pair.current());
  EXPECT_EQ(kBlue, Colour(pair.current()));
}

// No stored mask has this key (only the first guid byte set), so the pair starts empty and takes
// the size its caller gives to Create.
TEST_F(DocResManagerTest, MaskTargetKeepsTheSizeItsOwnerMadeItAtThroughResets) {
  DS_DocResManager& manager = LoadEmpty();
  MaskKey key;
  key.guid.bytes[0] = 7;
  resources::TargetPair& pair = manager.GetMaskTarget(key);
  pair.Create(device, 640, 360);  // as the lightning makes its mask at the back buffer's size

  // Two loss and reset rounds, so the size is shown to survive repeated rounds as well as the
  // first.
  for (int reset = 0; reset < 2; ++reset) {
    manager.OnDeviceLost();
    EXPECT_EQ(nullptr, pair.current());
    manager.OnDeviceReset();
    ASSERT_NE(nullptr, pair.current());
    EXPECT_EQ(640u, pair.width());
    EXPECT_EQ(360u, pair.height());
  }
  // A reset without a loss before it (a slide made current again) keeps the size too.
  manager.OnDeviceReset();
  // Checked on the texture itself, not only on the pair's remembered width.
  EXPECT_EQ(640u, pair.current()->LevelDesc(0).width);
}

// ImportFileData points the target at library name and resource id (58) and registers the bytes,
// so GetTexture then finds the picture.
TEST_F(DocResManagerTest, ImportedFilesBecomeLinkedPictures) {
  DS_DocResManager& manager = LoadEmpty();
  DS_ImageFileLink target;
  manager.ImportFileData(Embedded(u"", AsBytes(SolidPng(4, 2, kRed)), 58, u"common_res.dll"), target);
  EXPECT_EQ((LinkKey{u"common_res.dll", 58}), target.Key());
  EXPECT_EQ(kRed, Colour(manager.GetTexture(target).frames.at(0)));

  DS_ImageFileLink animated;
  const std::vector<DocFileData> files{Embedded(u"", AsBytes(SolidPng(4, 2, kRed)), 95, u"common_res.dll"),
                                       Embedded(u"", AsBytes(SolidPng(4, 2, kGreen)), 96, u"common_res.dll")};
  // Two files and two times make a two-frame picture keyed by the link the import sets.
  manager.ImportFileDataList({0.25f, 0.5f}, files, animated);
  const DocTexture& texture = manager.GetTexture(animated);
  EXPECT_EQ(2u, texture.frames.size());
  EXPECT_EQ((std::vector<float>{0.25f, 0.5f}), texture.frameTimes);

  // Loading left the sections empty, so exactly one entry appears: both files and its times under
  // the link's key.
  manager.KeepForWriting(animated);
  ASSERT_EQ(1u, manager.imageFiles.size());
  EXPECT_EQ(2u, manager.imageFiles[0].files.size());
  ASSERT_EQ(1u, manager.frameTimes.size());
  EXPECT_EQ(animated.Key(), manager.frameTimes[0].key);
}

}  // namespace
