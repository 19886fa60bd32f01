// Documents to scene files and back: byte-identical round trips, defaults for what a scene
// leaves out, the fields each version holds, and errors that say where.
#include "tools/scene/SceneTranscoder.h"

#include <gtest/gtest.h>

#include "document/DocumentError.h"
#include "player/DocumentLoading.h"
#include "scene/SceneTestFiles.h"
#include "tools/scene/SceneError.h"

namespace scene {
namespace {

using nlohmann::json;

// Two slides (the second an old version without sound constructors), an audio file, and all
// four sections of the resource manager.
json FullScene() {
  // In this scene the first slide's fourthValue sits at the top of the 32-bit range. Its border
  // link has an empty name. The second slide omits fadeIn. One image entry carries two files, and
  // one frame-time entry is given as a string.
  return json::parse(R"({
    "header": "KVR v 4.0.0",
    "root": {
      "slides": [
        {"fadeIn": 2, "fadeOut": 3, "showTime": 20, "fourthValue": 4294967295, "name": "Morning",
         "layer": {"class": "DS_2D_Light", "version": 3, "picture": {"name": "lake.png", "stamp": 1700000000},
                   "camera": {"motion": 1, "zoom": 150, "speed": 25,
                              "borderLink": {"name": "", "stamp": 110}}}},
        {"version": 1, "name": "", "layer": {"class": "DS_2D_Light", "version": 2,
                                             "picture": {"name": "common_res.dll", "stamp": 5}}}
      ],
      "audioFiles": [{"fileName": "C:\\music\\song.wav", "file": {"name": "song.wav", "file": "in/song.wav"}}]
    },
    "resources": {
      "imageFiles": [{"name": "lake.png", "stamp": 1700000000, "files": [
          {"resourceId": 0, "library": "", "name": "lake.png", "file": "in/lake.png"},
          {"resourceId": 0, "library": "", "name": "lake2.png", "file": "in/lake2.png"}]}],
      "frameTimes": [{"name": "lake.png", "stamp": 1700000000, "secondsPerFrame": [0.5, 0.25, "0x7FC00000"]}],
      "otherFiles": [{"name": "common_res.dll", "stamp": 12, "files": [
          {"resourceId": 12, "library": "common_res.dll", "name": "waves.fx", "file": "in/waves.fx"}]}],
      "masks": [{"guid": "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}", "name": "Mask 1", "flag": false,
                 "picture": {"name": "mask.bmp", "file": "in/mask.bmp"}}]
    }
  })");
}

// Writes the payloads that FullScene's "file" entries point to. Each has different bytes, so an
// embedded file read back from the wrong place would show up.
void WriteFullSceneFiles(const TemporaryFolder& folder) {
  folder.Write("in/song.wav", {'R', 'I', 'F', 'F', 1, 2});
  folder.Write("in/lake.png", {0x89, 'P', 'N', 'G', 7, 7, 7});
  folder.Write("in/lake2.png", {0x89, 'P', 'N', 'G', 8});
  folder.Write("in/waves.fx", {'f', 'x'});
  folder.Write("in/mask.bmp", {'B', 'M', 0, 1});
}

// The folder is removed when this function returns. The returned bytes therefore have to carry the
// file contents themselves, as the audio check on the read-back document confirms.
std::vector<std::uint8_t> CompileFullScene() {
  TemporaryFolder folder("full-scene");
  WriteFullSceneFiles(folder);
  return CompileScene(FullScene(), folder.path());
}

TEST(SceneTranscoder, CompiledSceneReadsBackWithEveryValue) {
  const DocumentParts parts = ReadDocumentParts(CompileFullScene());
  ASSERT_EQ(2u, parts.root->slides.size());
  const DS_SlideContainer& first = *parts.root->slides[0];
  EXPECT_EQ(2u, first.fadeIn.Value());
  EXPECT_EQ(3u, first.fadeOut.Value());
  EXPECT_EQ(20u, first.showTime.Value());
  EXPECT_EQ(4294967295u, first.fourthValue.Value());
  EXPECT_EQ(u"Morning", first.name.Value());
  EXPECT_EQ((LinkKey{u"lake.png", 1700000000}), first.layer->pictureLink.Key());
  EXPECT_EQ(1, first.layer->camera.motion.Value());
  // The raw zoom of 150 reads back as 1.5 through Derived, just as the default raw 120 gives 1.2
  // in the defaults test.
  EXPECT_FLOAT_EQ(1.5f, first.layer->camera.zoom.Derived());
  // The scene's speed of 25 comes back as 0.5 from Speed(); the defaults test expects 1.0 when
  // speed is left out.
  EXPECT_FLOAT_EQ(0.5f, first.layer->camera.speed.Speed());
  EXPECT_EQ((LinkKey{u"", 110}), first.layer->camera.borderLink.Key()) << "an empty link name is kept";
  // The second slide gives no fadeIn, so it takes the default of 1.
  EXPECT_EQ(1u, parts.root->slides[1]->fadeIn.Value());

  ASSERT_EQ(1u, parts.root->audioFiles.size());
  EXPECT_EQ(u"C:\\music\\song.wav", parts.root->audioFiles[0]->fileName);
  EXPECT_EQ((std::vector<std::uint8_t>{'R', 'I', 'F', 'F', 1, 2}), parts.root->audioFiles[0]->file.bytes);

  const DS_DocResManager& manager = *parts.manager;
  ASSERT_EQ(1u, manager.imageFiles.size());
  EXPECT_EQ(2u, manager.imageFiles[0].files.size());
  EXPECT_EQ(u"lake2.png", manager.imageFiles[0].files[1].name);
  ASSERT_EQ(1u, manager.frameTimes.size());
  EXPECT_EQ(3u, manager.frameTimes[0].secondsPerFrame.size());
  // The third frame time, written in the scene as a string, must read back as NaN.
  EXPECT_TRUE(std::isnan(manager.frameTimes[0].secondsPerFrame[2]));
  ASSERT_EQ(1u, manager.otherFiles.size());
  EXPECT_EQ(12, manager.otherFiles[0].files[0].resourceId);
  ASSERT_EQ(1u, manager.masks.size());
  EXPECT_EQ(u"{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}", manager.masks[0].guid);
  EXPECT_FALSE(manager.masks[0].flag);
}

TEST(SceneTranscoder, DumpThenCompileGivesTheSameBytes) {
  const std::vector<std::uint8_t> original = CompileFullScene();
  // "full.files" is the folder name the dumped scene uses for extracted files. Five files come
  // out: the audio file, both images, the other file and the mask picture.
  DumpedScene dumped = DumpDocument(original, "full.files");
  EXPECT_EQ(5u, dumped.files.size());
  TemporaryFolder folder("dumped-scene");
  for (const auto& file : dumped.files) folder.Write(file.relativePath, file.bytes);
  // Through text, as the tool stores it.
  const json reparsed = json::parse(dumped.scene.dump(2));
  EXPECT_EQ(original, CompileScene(reparsed, folder.path()));
}

TEST(SceneTranscoder, AHandWrittenSceneMayLeaveOutAnyField) {
  const DocumentParts parts =
      ReadDocumentParts(CompileScene(json::parse(R"({"root": {"slides": [{}]}})"), "."));
  ASSERT_EQ(1u, parts.root->slides.size());
  const DS_SlideContainer& slide = *parts.root->slides[0];
  EXPECT_EQ(1u, slide.fadeIn.Value());
  EXPECT_EQ(1u, slide.fadeOut.Value());
  EXPECT_EQ(10u, slide.showTime.Value());
  // With no picture given, the layer links to the default key ("common_res.dll", 5), while the
  // camera's border link defaults to stamp 6.
  EXPECT_EQ((LinkKey{u"common_res.dll", 5}), slide.layer->pictureLink.Key());
  EXPECT_EQ(0, slide.layer->camera.motion.Value());
  EXPECT_FLOAT_EQ(1.2f, slide.layer->camera.zoom.Derived());
  EXPECT_FLOAT_EQ(1.0f, slide.layer->camera.speed.Speed());
  EXPECT_EQ((LinkKey{u"common_res.dll", 6}), slide.layer->camera.borderLink.Key());
  EXPECT_TRUE(parts.manager->imageFiles.empty());
}

// What a record of each version holds: later fields are neither written nor read, so their
// defaults stay.
TEST(SceneTranscoder, EachVersionHoldsOnlyItsOwnFields) {
  struct Case {
    int layerVersion;
    int cameraVersion;
    LinkKey picture;
    unsigned zoom;
    LinkKey border;
  };
  // From these cases: the picture link is held from layer version 2, the camera from layer version
  // 3, and the border link from camera version 2. Any field below its version keeps its default,
  // whatever the scene would have said.
  const Case cases[] = {
      {0, 2, {u"common_res.dll", 5}, 120, {u"common_res.dll", 6}},
      {1, 2, {u"common_res.dll", 5}, 120, {u"common_res.dll", 6}},
      {2, 2, {u"x.png", 7}, 120, {u"common_res.dll", 6}},
      {3, 1, {u"x.png", 7}, 200, {u"common_res.dll", 6}},
      {3, 2, {u"x.png", 7}, 200, {u"b.bmp", 3}},
  };
  for (const Case& c : cases) {
    // A scene of that version names only the fields the version holds.
    json layer = {{"class", "DS_2D_Light"}, {"version", c.layerVersion}};
    // The scene names a field only when the version holds it; otherwise compile would refuse the
    // field, as the EXPECT_THROW below shows.
    if (c.layerVersion >= 2) layer["picture"] = {{"name", "x.png"}, {"stamp", 7}};
    if (c.layerVersion >= 3) {
      layer["camera"] = {{"version", c.cameraVersion}, {"zoom", 200}};
      if (c.cameraVersion >= 2) layer["camera"]["borderLink"] = {{"name", "b.bmp"}, {"stamp", 3}};
    }
    // The triple braces build an array holding one slide object, which itself holds only the
    // layer.
    const json scene = {{"root", {{"slides", json::array({{{"layer", layer}}})}}}};
    const DocumentParts parts = ReadDocumentParts(CompileScene(scene, "."));
    const DS_2D_Light& read = *parts.root->slides[0]->layer;
    SCOPED_TRACE(testing::Message() << "layer " << c.layerVersion << ", camera " << c.cameraVersion);
    EXPECT_EQ(c.picture, read.pictureLink.Key());
    // Value() is the raw zoom, 200 from the scene or the default 120, and not the derived scale.
    EXPECT_EQ(c.zoom, read.camera.zoom.Value());
    EXPECT_EQ(c.border, read.camera.borderLink.Key());
  }
  // A field the record's version does not hold is refused rather than dropped.
  EXPECT_THROW(CompileScene(json::parse(R"({"root": {"slides": [{"layer": {"version": 1,
      "picture": {"name": "x.png", "stamp": 7}}}]}})"),
                            "."),
               SceneError);

  TemporaryFolder folder("manager-versions");
  WriteFullSceneFiles(folder);
  struct ManagerCase {
    int version;
    std::size_t otherFiles;
    std::size_t masks;
  };
  // Versions 0 and 7 behave like 3 and keep every section. Version 1 holds only images and frame
  // times, and version 2 adds the other files.
  for (const ManagerCase& c : {ManagerCase{1, 0, 0}, ManagerCase{2, 1, 0}, ManagerCase{3, 1, 1},
                               ManagerCase{0, 1, 1}, ManagerCase{7, 1, 1}}) {
    json scene = FullScene();
    scene["resources"]["version"] = c.version;
    // Sections the version does not hold are removed from the scene before compiling, in the same
    // way the layer cases leave out fields.
    if (c.version == 1) scene["resources"].erase("otherFiles");
    if (c.version == 1 || c.version == 2) scene["resources"].erase("masks");
    const DocumentParts parts = ReadDocumentParts(CompileScene(scene, folder.path()));
    EXPECT_EQ(1u, parts.manager->imageFiles.size()) << "version " << c.version;
    EXPECT_EQ(1u, parts.manager->frameTimes.size()) << "version " << c.version;
    EXPECT_EQ(c.otherFiles, parts.manager->otherFiles.size()) << "version " << c.version;
    EXPECT_EQ(c.masks, parts.manager->masks.size()) << "version " << c.version;
  }
}

TEST(SceneTranscoder, EveryTruncatedDocumentFailsWithTheFormatError) {
  const std::vector<std::uint8_t> whole = CompileFullScene();
  // Every prefix length from 0 up to one byte short of the whole document must fail in both the
  // reader and the dumper. The cost grows with the square of the document size.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_THROW(ReadDocumentParts(cut), DocumentError) << length << " bytes";
    EXPECT_THROW(DumpDocument(cut, "files"), DocumentError) << length << " bytes";
  }
  std::vector<std::uint8_t> longer = whole;
  longer.push_back(0);
  // Reading may stop at the end of the document, but dump must refuse trailing bytes, because it
  // could not reproduce them.
  EXPECT_THROW(DumpDocument(longer, "files"), DocumentError) << "bytes after the document cannot round-trip";
}

// A slide whose layer record names the given class, written by hand.
std::vector<std::uint8_t> DocumentWithClasses(const std::u16string& slideClass,
                                              const std::u16string& layerClass) {
  json scene = json::parse(R"({"root": {"slides": [{}]}})");
  // Compiling an empty slide yields a document whose class names are written out and can be found
  // as bytes.
  std::vector<std::uint8_t> bytes = CompileScene(scene, ".");
  auto replace = [&bytes](const std::u16string& from, const std::u16string& to) {
    // An ASSERT inside a lambda that returns void only leaves the lambda; the enclosing function
    // goes on and returns the bytes unchanged.
    ASSERT_EQ(from.size(), to.size());
    std::vector<std::uint8_t> pattern, replacement;
    for (std::size_t i = 0; i < from.size(); ++i) {
      // Each UTF-16 code unit becomes its low byte followed by its high byte, which matches how
      // the document stores these names.
      pattern.insert(pattern.end(),
                     {static_cast<std::uint8_t>(from[i]), static_cast<std::uint8_t>(from[i] >> 8)});
      replacement.insert(replacement.end(),
                         {static_cast<std::uint8_t>(to[i]), static_cast<std::uint8_t>(to[i] >> 8)});
    }
    const auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    ASSERT_NE(bytes.end(), at);
    // Only the first occurrence is overwritten. Equal lengths keep every offset and size in the
    // document valid, so only the class name itself changes.
    std::copy(replacement.begin(), replacement.end(), at);
  };
  replace(u"DS_SlideContainer", slideClass);
  replace(u"DS_2D_Light", layerClass);
  return bytes;
}

TEST(SceneTranscoder, UnknownCaseChangedOrMisplacedClassNamesStopTheLoad) {
  struct Case {
    const char* name;
    std::u16string slideClass;
    std::u16string layerClass;
  };
  const Case cases[] = {
      {"layer name in another case", u"DS_SlideContainer", u"DS_2D_LIGHT"},
      {"slide name in another case", u"DS_SLIDEContainer", u"DS_2D_Light"},
      {"unknown layer", u"DS_SlideContainer", u"DS_3D_Light"},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> bytes = DocumentWithClasses(c.slideClass, c.layerClass);
    // Both the reader and the dumper must reject the changed name: matching is case-sensitive, and
    // an unknown layer class is not skipped.
    EXPECT_THROW(ReadDocumentParts(bytes), DocumentError) << c.name;
    EXPECT_THROW(DumpDocument(bytes, "files"), DocumentError) << c.name;
  }
  // A layer's name where a constructor belongs: each registry knows only its own classes.
  const json misplaced = json::parse(
      R"({"root": {"slides": [{"objectConstructors": [{"class": "DS_2D_Light", "version": 3}]}]}})");
  // "DS_2D_Light" is a layer class and not a constructor class, so putting it in
  // objectConstructors is a scene error rather than a document error.
  EXPECT_THROW(CompileScene(misplaced, "."), SceneError);
}

TEST(SceneTranscoder, SceneErrorsNameThePath) {
  struct Case {
    const char* scene;
    const char* path;
  };
  const Case cases[] = {
      {R"({"root": {"slides": [{"fadeInn": 1}]}})", "$.root.slides[0].fadeInn"},
      {R"({"root": {"slides": [{"fadeIn": "one"}]}})", "$.root.slides[0].fadeIn"},
      {R"({"root": {"slides": [{"fadeIn": -1}]}})", "$.root.slides[0].fadeIn"},
      {R"({"root": {"slides": [{"layer": {"picture": {"stamp": 1.5}}}]}})",
       "$.root.slides[0].layer.picture.stamp"},
      {R"({"root": {"audioFiles": [{"file": {"file": "../secret"}}]}})", "$.root.audioFiles[0].file.file"},
      {R"({"root": {"audioFiles": [{"file": {"file": "/etc/passwd"}}]}})", "$.root.audioFiles[0].file.file"},
      {R"({"root": {"audioFiles": [{"file": {"file": "missing.wav"}}]}})", "$.root.audioFiles[0].file.file"},
      {R"({"resources": {"frameTimes": [{"secondsPerFrame": ["fast"]}]}})",
       "$.resources.frameTimes[0].secondsPerFrame[0]"},
      {R"({"root": {"slides": [{"objectConstructors": [{"class": "DS_NoSuchThing"}]}]}})",
       "$.root.slides[0].objectConstructors[0]"},
      {R"({"extra": 1})", "$.extra"},
      {R"([1, 2])", "$"},
  };
  for (const Case& c : cases) {
    try {
      CompileScene(json::parse(c.scene), ".");
      ADD_FAILURE() << "no error for " << c.scene;
    } catch (const SceneError& error) {
      // rfind(path, 0) returns 0 only when the message starts with the path, so this checks a
      // prefix and not just that the path appears somewhere.
      EXPECT_EQ(0u, std::string(error.what()).rfind(c.path, 0)) << error.what();
    }
  }
}

TEST(SceneTranscoder, TheDefaultWallpaperCompilesAndLoads) {
  // VIVISTRA_SOURCE_DIR has to be defined by the build. The res folder serves both as the scene's
  // location and as the base for its file names.
  const std::filesystem::path res = std::filesystem::path(VIVISTRA_SOURCE_DIR) / "res";
  std::ifstream in(res / "default-scene.json");
  const DocumentParts parts = ReadDocumentParts(CompileScene(json::parse(in), res));
  EXPECT_FALSE(parts.root->slides.empty());
}

}  // namespace
}  // namespace scene
