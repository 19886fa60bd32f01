// The vivistra-scene commands: files written whole or not at all, one-line errors, and names
// of embedded files that cannot point outside their folder.
#include "tools/scene/SceneTool.h"

#include <gtest/gtest.h>

#include "scene/SceneTestFiles.h"
#include "tools/scene/FileIo.h"
#include "tools/scene/SceneNames.h"

namespace scene {
namespace {

namespace fs = std::filesystem;

TEST(SceneTool, DumpEditCompileAndFailWithoutPartialOutput) {
  TemporaryFolder folder("scene-tool");
  const std::string base = folder.path().string();
  folder.Write("in.json", std::vector<std::uint8_t>{'{', '}'});
  ASSERT_EQ(0, RunSceneTool({"compile", base + "/in.json", "-o", base + "/doc.dds"}));
  ASSERT_EQ(0, RunSceneTool({"dump", base + "/doc.dds", "-o", base + "/out.json"}));
  ASSERT_EQ(0, RunSceneTool({"compile", base + "/out.json", "-o", base + "/again.dds"}));
  EXPECT_EQ(ReadWholeFile(base + "/doc.dds"), ReadWholeFile(base + "/again.dds"));

  // A cut document and a broken scene: exit code 1 and no output file.
  std::vector<std::uint8_t> cut = ReadWholeFile(base + "/doc.dds");
  cut.resize(cut.size() / 2);
  folder.Write("cut.dds", cut);
  EXPECT_EQ(1, RunSceneTool({"dump", base + "/cut.dds", "-o", base + "/cut.json"}));
  EXPECT_FALSE(fs::exists(base + "/cut.json"));
  folder.Write("bad.json", std::vector<std::uint8_t>{'{', '"', 'x', '"'});
  EXPECT_EQ(1, RunSceneTool({"compile", base + "/bad.json", "-o", base + "/bad.dds"}));
  EXPECT_FALSE(fs::exists(base + "/bad.dds"));
  EXPECT_FALSE(fs::exists(base + "/bad.dds.partial"));

  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const Case misuse[] = {
      {"no arguments", {}},
      {"unknown command", {"frobnicate", "x"}},
      {"compile without output", {"compile", base + "/in.json"}},
      {"missing input", {"dump", base + "/nothing.dds"}},
  };
  for (const Case& c : misuse) EXPECT_EQ(1, RunSceneTool(c.args)) << c.name;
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
