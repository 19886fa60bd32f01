// The release package as a user gets it: the zip's contents, the version resource of each
// program, the packed scene compiler compiling the packed examples, and the packed player on a
// desktop until it is asked to close. The package_zip test packs and unpacks it first.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "VivistraVersion.h"
#include "support/FakeDesktop.h"
#include "support/PlayerWindow.h"
#include "support/TestProcess.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FakeDesktop;
using testsupport::TestProcess;

// Writing L"" before the macro makes the whole concatenated literal wide. The version resources
// and the player's credit text are both compared against this wide text.
constexpr wchar_t kVersion[] = L"" VIVISTRA_VERSION_STRING;
// These are the four binaries whose version resources are checked. Each name must match that
// program's OriginalFilename exactly.
const wchar_t* const kPrograms[] = {L"Vivistra.exe", L"common_res.dll", L"vivistra-scene.exe",
                                    L"vivistra-render.exe"};

// Test messages are narrow: anything outside ASCII shows as '?'.
std::string Narrow(const std::wstring& text) {
  std::string narrow;
  // Each UTF-16 unit is handled on its own, so a character outside the Basic Multilingual Plane
  // shows as two '?'.
  for (wchar_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
  return narrow;
}

// A folder of the build machine as Windows names it (Z:\...).
fs::path WindowsPath(const char* path) {
  const std::wstring wide = fs::path(path).wstring();
  wchar_t full[MAX_PATH];
  // GetFullPathNameW returns the length without the NUL when the path fits, the needed size when
  // it does not, and 0 on failure. Only a length between 1 and MAX_PATH-1 means `full` holds the
  // whole path; otherwise the path is used as given.
  const DWORD length = GetFullPathNameW(wide.c_str(), MAX_PATH, full, nullptr);
  return length > 0 && length < MAX_PATH ? fs::path(full) : fs::path(wide);
}

fs::path PackageDir() {
  // This is recomputed on every call from the configured package folder; nothing is cached.
  return WindowsPath(VIVISTRA_PACKAGE_DIR);
}

// Every file below `root`, as paths relative to it with forward slashes.
std::set<std::string> FilesBelow(const fs::path& root) {
  std::set<std::string> files;
  // A missing root makes the iterator throw, which fails the calling test. generic_string gives
  // forward slashes, which the "previews/" prefix test and the '/' search in the caller rely on.
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root).generic_string());
  return files;
}

std::optional<std::wstring> VersionString(const std::vector<BYTE>& info, const wchar_t* name) {
  void* value = nullptr;
  UINT length = 0;
  // Only the 040904B0 string table is searched. A resource whose strings sit in another language
  // block reads as absent here.
  const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  // A zero length counts as absent, so an empty string and a missing entry both give nullopt.
  if (!VerQueryValueW(info.data(), key.c_str(), &value, &length) || length == 0) return std::nullopt;
  // The text is copied up to its NUL while `info`, which the pointer points into, is still alive.
  return std::wstring(static_cast<const wchar_t*>(value));
}

TEST(Package, HoldsTheProgramsTheExamplesTheSchemaAndTheTextsAndNothingElse) {
  // These are the top-level files. Each example file not under previews/ is added below with an
  // "examples/" prefix.
  std::set<std::string> expected = {
      "Vivistra.exe",       "common_res.dll",          "vivistra-scene.exe",        "vivistra-render.exe",
      "README-windows.txt", "THIRD-PARTY-NOTICES.txt", "vivistra-scene.schema.json"};
  const fs::path examples = WindowsPath(VIVISTRA_SOURCE_DIR) / "res" / "examples";
  std::size_t scenes = 0;
  for (const std::string& file : FilesBelow(examples)) {
    if (file.rfind("previews/", 0) == 0) continue;  // pictures for the README, not for users
    expected.insert("examples/" + file);
    // Only .json files directly in the examples folder count as scenes. Files in subfolders are
    // still expected in the package but are not counted.
    if (file.find('/') == std::string::npos && fs::path(file).extension() == ".json") ++scenes;
  }
  // Without this floor, an empty examples folder would make the set comparison below pass
  // trivially.
  EXPECT_GE(scenes, 10u);
  // The sets must be equal, so a missing file and an extra file both fail.
  EXPECT_EQ(expected, FilesBelow(PackageDir()));
}

TEST(Package, EveryProgramCarriesTheVersion) {
  for (const wchar_t* program : kPrograms) {
    SCOPED_TRACE(Narrow(program));
    const std::wstring path = (PackageDir() / program).wstring();
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
    // An ASSERT ends the whole test at the first program without a resource, not just this
    // iteration.
    ASSERT_GT(size, 0u) << "no version resource";
    std::vector<BYTE> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));
    EXPECT_EQ(std::optional<std::wstring>(kVersion), VersionString(info, L"FileVersion"));
    EXPECT_EQ(std::optional<std::wstring>(kVersion), VersionString(info, L"ProductVersion"));
    EXPECT_EQ(std::optional<std::wstring>(L"Vivistra"), VersionString(info, L"ProductName"));
    EXPECT_EQ(std::optional<std::wstring>(program), VersionString(info, L"OriginalFilename"));
    const auto description = VersionString(info, L"FileDescription");
    ASSERT_TRUE(description.has_value());
    // rfind from position 0 is a prefix test: it returns 0 only when the description starts with
    // "Vivistra ".
    EXPECT_EQ(0u, description->rfind(L"Vivistra ", 0)) << Narrow(*description);

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root block "\\" yields the fixed, numeric part of the version resource.
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // MAKELONG(low, high) puts the major number in the high word and the minor in the low word.
    // For version 1.4.2, MS is 0x00010004 and LS is 0x00020000, so the fourth part must be 0.
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(VIVISTRA_VERSION_MINOR, VIVISTRA_VERSION_MAJOR)),
              fixed->dwFileVersionMS);
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(0, VIVISTRA_VERSION_PATCH)), fixed->dwFileVersionLS);
  }
}

TEST(Package, ThePackedSceneCompilerCompilesEveryPackedExample) {
  const fs::path out = WindowsPath(VIVISTRA_PACKAGE_OUT_DIR);
  fs::create_directories(out);
  int compiled = 0;
  for (const auto& entry : fs::directory_iterator(PackageDir() / "examples")) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(Narrow(entry.path().filename().wstring()));
    const fs::path document = out / entry.path().filename().replace_extension(".dds");
    // Removing any earlier output means the existence check below proves this run wrote the file.
    fs::remove(document);
    TestProcess tool((PackageDir() / "vivistra-scene.exe").wstring(),
                     L"compile \"" + entry.path().wstring() + L"\" -o \"" + document.wstring() + L"\"");
    // Only an exit code of 0 within 60 s passes; no code, or a non-zero code, fails.
    EXPECT_EQ(std::optional<DWORD>(0), tool.WaitForExit(60000));
    EXPECT_TRUE(fs::exists(document) && fs::file_size(document) > 0);
    ++compiled;
  }
  // This matches the scene floor of the contents test. An empty examples folder would otherwise
  // let the loop pass without compiling anything.
  EXPECT_GE(compiled, 10);
}

TEST(Package, ThePackedPlayerShowsItsVersionPlaysAndEndsWithZeroOnClose) {
  FakeDesktop desktop;
  TestProcess player((PackageDir() / "Vivistra.exe").wstring(), L"");
  // The player must attach its window under the fake desktop's view for the test to get a handle.
  const HWND window = testsupport::WaitForPlayerWindow(desktop.defView(), player);
  ASSERT_NE(nullptr, window) << "the packed player made no window under the desktop";

  // The dialog comes once the wallpaper is loaded; then a few seconds of playing, serving the
  // fake desktop meanwhile.
  HWND dialog = nullptr;
  // "#32770" is the standard dialog class. The lambda stores the handle it finds so the credit can
  // be read afterwards.
  ASSERT_TRUE(testsupport::WaitUntil(
      [&] { return (dialog = testsupport::FindProcessWindow(player.id(), L"#32770")) != nullptr; }, 30000))
      << "the player made no settings dialog";
  // The predicate is never true, so this simply waits the full 3000 ms.
  testsupport::WaitUntil([] { return false; }, 3000);
  ASSERT_TRUE(player.IsRunning());

  wchar_t credit[256] = {};
  // The buffer holds 256 units, so WM_GETTEXT keeps at most 255 plus the NUL; zero-initialisation
  // covers a missing control.
  SendMessageW(GetDlgItem(dialog, 1001), WM_GETTEXT, 256, reinterpret_cast<LPARAM>(credit));
  // The credit must start with the version followed by a line break, for example "Vivistra
  // 1.4.2\r\n…".
  const std::wstring expected = std::wstring(L"Vivistra ") + kVersion + L"\r\n";
  EXPECT_EQ(0u, std::wstring(credit).rfind(expected, 0)) << Narrow(credit);

  // The message is posted rather than sent, so the test does not block on the player's message
  // loop.
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(std::optional<DWORD>(0), player.WaitForExit(10000));
}

}  // namespace
