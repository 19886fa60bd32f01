// The vivistra-scene commands: files written whole or not at all, errors naming where, every
// problem of a scene at once, and names of embedded files that cannot point outside their folder.
#include "tools/scene/SceneTool.h"

#include <gtest/gtest.h>

#include "scene/SceneTestFiles.h"
#include "tools/scene/FileIo.h"
#include "tools/scene/SceneNames.h"
#include "tools/scene/SceneTranscoder.h"

namespace scene {
namespace {

namespace fs = std::filesystem;

TEST(SceneTool, DumpEditCompileAndFailWithoutPartialOutput) {
  TemporaryFolder folder("scene-tool");
  const std::string base = folder.path().string();
  folder.Write("in.json", std::vector<std::uint8_t>{'{', '}'});
  // An empty JSON object is enough for compile to succeed. ASSERT rather than EXPECT is used
  // because the later steps read the files these runs write.
  ASSERT_EQ(0, RunSceneTool({"compile", base + "/in.json", "-o", base + "/doc.dds"}));
  ASSERT_EQ(0, RunSceneTool({"dump", base + "/doc.dds", "-o", base + "/out.json"}));
  ASSERT_EQ(0, RunSceneTool({"compile", base + "/out.json", "-o", base + "/again.dds"}));
  // The round trip compile, dump, compile must reproduce the first document byte for byte, so dump
  // may not lose or reorder anything that compile reads back.
  EXPECT_EQ(ReadWholeFile(base + "/doc.dds"), ReadWholeFile(base + "/again.dds"));

  // A cut document and a broken scene: exit code 1 and no output file.
  std::vector<std::uint8_t> cut = ReadWholeFile(base + "/doc.dds");
  // Halving the length cuts the document in the middle, so dump has to fail on it rather than
  // write out the part it managed to read.
  cut.resize(cut.size() / 2);
  folder.Write("cut.dds", cut);
  EXPECT_EQ(1, RunSceneTool({"dump", base + "/cut.dds", "-o", base + "/cut.json"}));
  EXPECT_FALSE(fs::exists(base + "/cut.json"));
  // This JSON is left unterminated, so parsing fails before any scene checking happens.
  folder.Write("bad.json", std::vector<std::uint8_t>{'{', '"', 'x', '"'});
  EXPECT_EQ(1, RunSceneTool({"compile", base + "/bad.json", "-o", base + "/bad.dds"}));
  EXPECT_FALSE(fs::exists(base + "/bad.dds"));
  // After the failed compile, neither the target nor a file under the ".partial" name may remain
  // in the folder.
  EXPECT_FALSE(fs::exists(base + "/bad.dds.partial"));

  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  // Each misuse must end with exit code 1. The case name is streamed into the failure message so a
  // failing case can be told apart.
  const Case misuse[] = {
      {"no arguments", {}},
      {"unknown command", {"frobnicate", "x"}},
      {"compile without output", {"compile", base + "/in.json"}},
      {"missing input", {"dump", base + "/nothing.dds"}},
  };
  for (const Case& c : misuse) EXPECT_EQ(1, RunSceneTool(c.args)) << c.name;
}

TEST(SceneTool, CheckReportsEveryProblemWithItsPath) {
  TemporaryFolder folder("scene-check");
  const std::string base = folder.path().string();
  const auto write = [&](const std::string& name, const std::string& text) {
    folder.Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    return base + "/" + name;
  };
  // A wrong kind of value, a class no layer has (compiling stops there; checking goes on) and a
  // field the resources do not have.
  const std::string broken = write("broken.json", R"({
    "$schema": "vivistra-scene.schema.json",
    "root": {"slides": [{"fadeIn": "soon", "layer": {"class": "DS_NoSuchLayer", "zoom": 3}, "showTime": 20}]},
    "resources": {"colour": 1}})");
  const std::vector<std::string> expected = {
      "$.root.slides[0].fadeIn: expected a whole number",
      "$.root.slides[0].layer: unknown layer class \"DS_NoSuchLayer\"",
      "$.resources.colour: no such field here",
  };
  // CheckScene takes the parsed scene and the folder that file names resolve against. The whole
  // vector is compared, so the problems must come back in exactly this order and count: the
  // unknown layer class does not hide the resources problem after it.
  EXPECT_EQ(expected, CheckScene(nlohmann::json::parse(ReadWholeFile(broken)), base));

  testing::internal::CaptureStdout();
  EXPECT_EQ(1, RunSceneTool({"check", broken}));
  std::string printed = testing::internal::GetCapturedStdout();
  for (const std::string& problem : expected)
    EXPECT_NE(std::string::npos, printed.find(broken + ": " + problem + "\n"));
  // The same scene that check reports on also fails compile, and no output file is left behind.
  EXPECT_EQ(1, RunSceneTool({"compile", broken, "-o", base + "/broken.dds"}));
  EXPECT_FALSE(fs::exists(base + "/broken.dds"));

  // Mended, it has no problems and compiles to what the same scene without "$schema" gives.
  const std::string mended = write("mended.json", R"({"$schema": "vivistra-scene.schema.json",
    "root": {"slides": [{"fadeIn": 2, "layer": {"class": "DS_2D_Light"}, "showTime": 20}]}})");
  const std::string plain =
      write("plain.json",
            R"({"root": {"slides": [{"fadeIn": 2, "layer": {"class": "DS_2D_Light"}, "showTime": 20}]}})");
  testing::internal::CaptureStdout();
  EXPECT_EQ(0, RunSceneTool({"check", mended}));
  printed = testing::internal::GetCapturedStdout();
  // A scene without problems prints exactly one line, and check returns 0.
  EXPECT_EQ(mended + ": no problems\n", printed);
  ASSERT_EQ(0, RunSceneTool({"compile", mended, "-o", base + "/mended.dds"}));
  ASSERT_EQ(0, RunSceneTool({"compile", plain, "-o", base + "/plain.dds"}));
  // The "$schema" key is accepted but leaves no trace in the compiled bytes.
  EXPECT_EQ(ReadWholeFile(base + "/plain.dds"), ReadWholeFile(base + "/mended.dds"));
}

TEST(SceneNames, EmbeddedFileNamesStayInTheirFolder) {
  struct Case {
    std::u16string name;
    std::string expected;
  };
  const Case cases[] = {
      {u"lake.png", "0001-lake.png"},
      {u"../../etc/passwd", "0001-passwd"},
      {u"C:\\Users\\me\\My Pictures\\sea view.jpg", "0001-sea_view.jpg"},
      {u"..", "0001-.."},
      {u"", "0001-file"},
      {u"\u00e9t\u00e9.png", "0001-__t__.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, EmbeddedFileName(1, c.name));

  for (const char* safe : {"a.png", "files/a.png", "files\\a.png", "./a"})
    EXPECT_TRUE(IsSafeRelativePath(safe)) << safe;
  for (const char* unsafe : {"", "/etc/passwd", "\\x", "C:/x", "../a", "files/../../a", "files\\..\\a"}) {
    EXPECT_FALSE(IsSafeRelativePath(unsafe)) << unsafe;
  }
}

}  // namespace
}  // namespace scene
