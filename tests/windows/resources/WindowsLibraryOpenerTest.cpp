// Resource libraries as the player opens them: the shared library beside the program and its
// pictures, names that reach outside the program's folder, and libraries with code in them.
#include "resources/win32/WindowsLibraryOpener.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gfx/recording/RecordingDevice.h"
#include "resources/TextureLoader.h"

namespace resources {
namespace {

// Set by the code in evil_entry.dll when that library is loaded as code, as the end of the last
// test shows.
constexpr const wchar_t* kMarker = L"VIVISTRA_EVIL_ENTRY_RAN";

// GetEnvironmentVariableW returns 0 when the variable is unset and the needed size when the value
// is longer than 8, so any non-empty value counts.
bool MarkerSet() {
  wchar_t value[8] = {};
  return GetEnvironmentVariableW(kMarker, value, 8) != 0;
}

std::wstring BesideTheProgram(const wchar_t* name) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  // find_last_of gives the last separator, and the +1 keeps it; with none, npos + 1 wraps to 0 and
  // only `name` is returned.
  return folder.substr(0, folder.find_last_of(L"\\/") + 1) + name;
}

TEST(WindowsLibraryOpener, TheSharedLibrarysPicturesLoadFromBesideTheProgram) {
  gfx::recording::RecordingDevice device;
  TextureLoader loader(device, std::make_shared<WindowsLibraryOpener>());
  struct Case {
    std::int32_t id;
    std::int32_t width, height;
  };
  // Ids 5 and 6 of the shared library must decode to these sizes.
  for (const Case& c : {Case{5, 1920, 1080}, Case{6, 256, 256}}) {
    DocFileData file;
    file.resourceId = c.id;
    file.libraryName = u"common_res.dll";
    const TextureInfo info = loader.CreateTexture(file);
    EXPECT_NE(nullptr, info.texture) << c.id;
    EXPECT_EQ(c.width, info.width) << c.id;
    EXPECT_EQ(c.height, info.height) << c.id;
  }
}

TEST(WindowsLibraryOpener, FindsResourcesByKindAndId) {
  WindowsLibraryOpener opener;
  const ResourceLibraryPtr library = opener.Open(u"common_res.dll");
  ASSERT_NE(nullptr, library);
  EXPECT_FALSE(library->Find(ResourceKind::Dds, 5).empty());
  EXPECT_TRUE(library->Find(ResourceKind::RcData, 5).empty());
  EXPECT_TRUE(library->Find(ResourceKind::Dds, 4999).empty());
  // 5 + 0x10000 is 65541, whose low 16 bits are 5, so it must find the same picture as id 5.
  EXPECT_FALSE(library->Find(ResourceKind::Dds, 5 + 0x10000).empty())
      << "only the low 16 bits of an id count";
}

TEST(WindowsLibraryOpener, TheEmptyNameIsTheProgramItself) {
  WindowsLibraryOpener opener;
  const ResourceLibraryPtr program = opener.Open(u"");
  ASSERT_NE(nullptr, program);
  EXPECT_TRUE(program->Find(ResourceKind::Dds, 5).empty()) << "the test program carries no pictures";
}

TEST(WindowsLibraryOpener, NamesReachingOutsideTheProgramsFolderAreRefused) {
  // The library does exist beside the program, so each null below comes from refusing the name and
  // not from a missing file.
  ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(BesideTheProgram(L"common_res.dll").c_str()));
  const std::u16string folder = [] {
    const std::wstring path = BesideTheProgram(L"common_res.dll");
    return std::u16string(path.begin(), path.end());
  }();
  WindowsLibraryOpener opener;
  // In order: a parent step, a drive path, a subfolder, a way out and back in, a stream suffix, a
  // doubled dot, the full path, and an embedded NUL (u"common_res.dll" is 14 units, so 16 keeps
  // the '\0' and the 'x').
  for (const std::u16string& name :
       {std::u16string(u"..\\evil.dll"), std::u16string(u"C:\\x\\common_res.dll"),
        std::u16string(u"sub/common_res.dll"), std::u16string(u"..\\bin\\common_res.dll"),
        std::u16string(u"common_res.dll:stream"), std::u16string(u"common_res..dll"), folder,
        std::u16string(u"common_res.dll\0x", 16)}) {
    EXPECT_EQ(nullptr, opener.Open(name)) << std::string(name.begin(), name.end());
  }
  // A name that differs only in case is accepted; a plain name with no file behind it is not.
  EXPECT_NE(nullptr, opener.Open(u"COMMON_RES.DLL"));
  EXPECT_EQ(nullptr, opener.Open(u"no_such_library.dll"));
}

TEST(WindowsLibraryOpener, ALibraryWithCodeIsReadAsDataAndNeverRun) {
  // Cleared first so a value left in this process does not decide the result.
  SetEnvironmentVariableW(kMarker, nullptr);
  {
    WindowsLibraryOpener opener;
    const ResourceLibraryPtr library = opener.Open(u"evil_entry.dll");
    ASSERT_NE(nullptr, library);
    const auto bytes = library->Find(ResourceKind::Dds, 5);
    // rfind with position 0 returns 0 only when the bytes begin with "not a picture".
    EXPECT_EQ(
        0u, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()).rfind("not a picture", 0));

    gfx::recording::RecordingDevice device;
    TextureLoader loader(device, std::make_shared<WindowsLibraryOpener>());
    DocFileData file;
    file.resourceId = 5;
    file.libraryName = u"evil_entry.dll";
    EXPECT_EQ(nullptr, loader.CreateTexture(file).texture) << "its resource is no picture";
  }
  // Checked after the opener and the loader are gone, so neither opening nor releasing ran the
  // library's code.
  EXPECT_FALSE(MarkerSet());

  // The same library loaded as code does run, so the check above can fail.
  HMODULE code = LoadLibraryW(BesideTheProgram(L"evil_entry.dll").c_str());
  ASSERT_NE(nullptr, code);
  EXPECT_TRUE(MarkerSet());
  FreeLibrary(code);
  // Cleared again so a later test in this process starts without the marker.
  SetEnvironmentVariableW(kMarker, nullptr);
}

}  // namespace
}  // namespace resources
