// The wallpaper document at start-up: a packed wallpaper program carries exactly its document and
// plays it; a player whose document is cut short or missing says so in a message box and ends
// with exit code 1.
#include <windows.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

#include "base/WideString.h"
#include "document/DocumentError.h"
#include "document/win32/DocumentResource.h"
#include "support/FakeDesktop.h"
#include "support/PlayerWindow.h"
#include "support/TestProcess.h"
#include "tools/scene/FileIo.h"
#include "tools/scene/PackWallpaper.h"
#include "tools/scene/SceneTranscoder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FakeDesktop;
using testsupport::TestProcess;
using testsupport::WaitForPlayerWindow;
using testsupport::WaitUntil;

// The caption must match the box's window text exactly, and the text must be the box's only
// non-empty static text.
constexpr wchar_t kErrorCaption[] = L"Vivistra Manager";
constexpr wchar_t kErrorText[] = L"Cannot open file: Wrong file format.";

// Two slides that differ from the player's own wallpaper.
constexpr char kTwoSlideScene[] = R"({
  "header": "KVR v 4.0.0",
  "root": {
    "class": "DS_SlideShow_Light",
    "version": 1,
    "slides": [
      { "class": "DS_SlideContainer", "version": 2, "name": "First", "showTime": 5 },
      { "class": "DS_SlideContainer", "version": 2, "name": "Second", "fadeIn": 3, "showTime": 8,
        "layer": { "class": "DS_2D_Light", "version": 3, "picture": { "name": "common_res.dll", "stamp": 5 },
                   "camera": { "class": "DSM_Camera", "version": 2, "motion": 1, "zoom": 150 } } }
    ]
  }
})";

// A folder of this test's own under the temporary folder, removed with its contents at the end.
class TempFolder {
 public:
  // The folder name carries the process id, so test processes running side by side do not share
  // it.
  TempFolder() {
    wchar_t temp[MAX_PATH + 1] = {};
    // GetTempPathW returns 0 on failure; the buffer has room for MAX_PATH characters and the
    // terminator.
    if (!GetTempPathW(MAX_PATH + 1, temp)) throw std::runtime_error("no temporary folder");
    path_ = fs::path(temp) / (L"vivistra-document-startup-" + std::to_wstring(GetCurrentProcessId()));
    // This overload throws on failure, so no half-made object exists.
    fs::create_directories(path_);
  }
  // The error_code overload keeps the destructor from throwing; anything it cannot remove is left
  // behind.
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  // Copies are refused because each copy would remove the same folder.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// On Windows wchar_t holds UTF-16 units, so widening each one into char16_t keeps the text
// unchanged.
std::string Utf8(const fs::path& path) {
  const std::wstring wide = path.wstring();
  return base::Utf16ToUtf8(std::u16string(wide.begin(), wide.end()));
}

// The player is expected beside the test binaries.
fs::path PlayerPath() {
  return fs::path(testsupport::BinDirectory()) / L"Vivistra.exe";
}

// A program file opened for its resources only.
struct ModuleRelease {
  // The deleter lets DataModule free the module on every exit path, including throws.
  void operator()(HMODULE module) const { FreeLibrary(module); }
};
using DataModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleRelease>;

DataModule LoadAsData(const fs::path& program) {
  // Maps the program for its resources only: no code of it runs, and an executable loads this way
  // too.
  DataModule module(LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
  if (!module) throw std::runtime_error("cannot open " + Utf8(program) + " for its resources");
  return module;
}

// The document a program carries; DocumentError when it has none.
std::vector<std::uint8_t> EmbeddedDocument(const fs::path& program) {
  const DataModule module = LoadAsData(program);
  const std::span<const std::uint8_t> bytes = document::FindDocumentResource(module.get());
  return {bytes.begin(), bytes.end()};
}

// A resource type or name as the enumeration gives it: a number, or a text kept here.
class ResourceId {
 public:
  // Integer ids carry their number in the low word of the pointer. Text ids are copied, because
  // the enumeration's strings last only for the callback. Example: MAKEINTRESOURCEW(10) gives
  // number 10 and an empty text.
  explicit ResourceId(LPCWSTR id)
      : number_(IS_INTRESOURCE(id) ? static_cast<WORD>(reinterpret_cast<ULONG_PTR>(id)) : 0),
        text_(IS_INTRESOURCE(id) ? L"" : id) {}

  // The text pointer is valid only while this object lives.
  LPCWSTR get() const { return text_.empty() ? MAKEINTRESOURCEW(number_) : text_.c_str(); }
  // A number matches only a number and a text only a text; texts are compared without regard to
  // case.
  bool Is(LPCWSTR id) const {
    if (IS_INTRESOURCE(id))
      return text_.empty() && number_ == static_cast<WORD>(reinterpret_cast<ULONG_PTR>(id));
    return !text_.empty() && lstrcmpiW(text_.c_str(), id) == 0;
  }

 private:
  WORD number_;
  std::wstring text_;
};

// One entry for each type, name and language, so a resource in two languages gives two entries.
struct StoredResource {
  ResourceId type;
  ResourceId name;
  WORD language;
};

// An exception must not leave a Win32 callback. A failed push_back is caught here, and returning
// FALSE ends the enumeration.
BOOL CALLBACK ListLanguage(HMODULE, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR context) noexcept {
  try {
    reinterpret_cast<std::vector<StoredResource>*>(context)->push_back(
        {ResourceId(type), ResourceId(name), language});
  } catch (...) {
    return FALSE;
  }
  return TRUE;
}

// Types lead to names and names to languages. The same vector pointer is passed down as context,
// and an inner FALSE ends the outer enumeration too.
BOOL CALLBACK ListName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR context) noexcept {
  return EnumResourceLanguagesW(module, type, name, ListLanguage, context);
}

BOOL CALLBACK ListType(HMODULE module, LPWSTR type, LONG_PTR context) noexcept {
  return EnumResourceNamesW(module, type, ListName, context);
}

// Every resource of a module, each language on its own.
std::vector<StoredResource> ListResources(HMODULE module) {
  std::vector<StoredResource> resources;
  // Resources are gathered in enumeration order, type by type.
  EnumResourceTypesW(module, ListType, reinterpret_cast<LONG_PTR>(&resources));
  return resources;
}

// Any language of the document resource counts.
bool IsDocument(const StoredResource& resource) {
  return resource.type.Is(document::kDocumentResourceType) &&
         resource.name.Is(MAKEINTRESOURCEW(document::kDocumentResourceId));
}

// Looks the resource up in its exact language. A failure at the find, load or lock step throws.
// The span points into the module's image and is valid only while the module stays loaded.
std::span<const std::uint8_t> ResourceBytes(HMODULE module, const StoredResource& resource) {
  HRSRC found = FindResourceExW(module, resource.type.get(), resource.name.get(), resource.language);
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const void* memory = loaded ? LockResource(loaded) : nullptr;
  if (!memory) throw std::runtime_error("cannot read a resource of the player");
  return {static_cast<const std::uint8_t*>(memory), SizeofResource(module, found)};
}

// Copies the player to `copy` with its document replaced by `replacement` in each language the
// player has it in, or left out when the replacement is empty. The copy's resources are written
// afresh, the others as the player has them: Wine's resource update brings back a resource that
// is only deleted.
void CopyPlayerWithDocument(const fs::path& copy, const std::vector<std::uint8_t>& replacement) {
  // FALSE allows an existing copy to be overwritten.
  if (!CopyFileW(PlayerPath().c_str(), copy.c_str(), FALSE))
    throw std::runtime_error("cannot copy the player");
  const DataModule player = LoadAsData(PlayerPath());
  const std::vector<StoredResource> resources = ListResources(player.get());
  // Without a document in the player, the copy would test nothing.
  if (std::none_of(resources.begin(), resources.end(), IsDocument)) {
    throw std::runtime_error("the player carries no document");
  }
  // Gathered before the update starts and aligned by index with `resources`. The spans stay valid
  // because `player` stays loaded to the end of the function.
  std::vector<std::span<const std::uint8_t>> contents;
  for (const StoredResource& resource : resources) {
    contents.push_back(IsDocument(resource) ? std::span<const std::uint8_t>(replacement)
                                            : ResourceBytes(player.get(), resource));
  }
  // TRUE removes every resource of the copy, so each one kept has to be written back.
  HANDLE update = BeginUpdateResourceW(copy.c_str(), TRUE);
  if (!update) throw std::runtime_error("cannot update " + Utf8(copy));
  bool updated = true;
  // The call comes before `&& updated`, so every resource is still written after an earlier
  // failure, and `updated` records whether any failed.
  for (std::size_t i = 0; i < resources.size(); ++i) {
    if (IsDocument(resources[i]) && replacement.empty()) continue;  // left out
    // The update only reads the bytes.
    updated = UpdateResourceW(update, resources[i].type.get(), resources[i].name.get(), resources[i].language,
                              const_cast<std::uint8_t*>(contents[i].data()),
                              static_cast<DWORD>(contents[i].size())) &&
              updated;
  }
  // After any failed write the whole update is discarded. A failed write or a failed commit both
  // end in an exception.
  if (!EndUpdateResourceW(update, updated ? FALSE : TRUE) || !updated) {
    throw std::runtime_error("cannot write the resources of " + Utf8(copy));
  }
}

// Texts longer than 255 characters are cut.
std::wstring WindowText(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

std::wstring ClassName(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

// The process to match and, once seen, the matching window.
struct ErrorBoxSearch {
  DWORD process;
  HWND found = nullptr;
};

// A match is a top-level window of the process with the standard dialog class and exactly the
// error caption. Returning FALSE stops EnumWindows at the first match; a failure in building the
// strings counts as no match.
BOOL CALLBACK MatchErrorBox(HWND window, LPARAM context) noexcept {
  auto* search = reinterpret_cast<ErrorBoxSearch*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  try {
    if (owner == search->process && ClassName(window) == L"#32770" && WindowText(window) == kErrorCaption) {
      search->found = window;
      return FALSE;
    }
  } catch (...) {
  }
  return TRUE;
}

// The process's message box captioned "Vivistra Manager", once it is up; null if the process
// ends or the box does not come.
HWND WaitForErrorBox(const TestProcess& process) {
  ErrorBoxSearch search{process.id()};
  WaitUntil(
      [&] {
        // All top-level windows are searched again on each poll, stopping once the box is found or
        // the process has ended, for up to 15 seconds.
        EnumWindows(MatchErrorBox, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr || !process.IsRunning();
      },
      15000);
  return search.found;
}

// Only Static children with text are kept, so only controls that show words take part in the
// comparison.
BOOL CALLBACK CollectStaticText(HWND child, LPARAM context) noexcept {
  try {
    if (lstrcmpiW(ClassName(child).c_str(), L"Static") == 0) {
      std::wstring text = WindowText(child);
      if (!text.empty()) reinterpret_cast<std::vector<std::wstring>*>(context)->push_back(std::move(text));
    }
  } catch (...) {
    return FALSE;
  }
  return TRUE;
}

// The texts a dialog shows in its static controls.
std::vector<std::wstring> StaticTexts(HWND dialog) {
  std::vector<std::wstring> texts;
  EnumChildWindows(dialog, CollectStaticText, reinterpret_cast<LPARAM>(&texts));
  return texts;
}

TEST(DocumentStartup, APackedWallpaperCarriesExactlyItsDocumentAndPlaysIt) {
  const TempFolder temp;
  // The JSON scene is compiled with the temporary folder passed as the second argument.
  const std::vector<std::uint8_t> compiled =
      scene::CompileScene(nlohmann::json::parse(kTwoSlideScene), temp.path());
  const fs::path documentPath = temp.path() / L"two-slides.dds";
  scene::WriteFileAtomically(documentPath, compiled);
  const fs::path packed = temp.path() / L"TwoSlides.exe";
  // Packing builds a program from the player that carries the written document.
  scene::PackWallpaper(Utf8(documentPath), Utf8(packed), Utf8(PlayerPath()));

  // If the scene compiled to the player's own document, finding it in the packed program would
  // prove nothing.
  ASSERT_NE(EmbeddedDocument(PlayerPath()), compiled)
      << "the scene must differ from the player's own wallpaper";
  EXPECT_EQ(compiled, EmbeddedDocument(packed));

  // A fake desktop in this process gives the packed program a window tree to attach to.
  FakeDesktop desktop;
  TestProcess wallpaper(packed.wstring(), L"");
  const HWND window = WaitForPlayerWindow(desktop.defView(), wallpaper, 15000);
  ASSERT_NE(nullptr, window) << "the packed wallpaper did not start";
  // Posted, not sent, so the test does not block on another process's window; a clean close must
  // end with exit code 0.
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(std::optional<DWORD>(0), wallpaper.WaitForExit(10000));
}

TEST(DocumentStartup, ABrokenDocumentShowsTheErrorBoxAndEndsWithExitCodeOne) {
  struct Case {
    const char* name;
    bool removed;  // else cut to its first half
  };
  // The truncated case keeps the first half: for a 1000-byte document, 500 bytes.
  const Case cases[] = {{"truncated", false}, {"missing", true}};
  const TempFolder temp;
  const std::vector<std::uint8_t> original = EmbeddedDocument(PlayerPath());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> replacement =
        c.removed ? std::vector<std::uint8_t>()
                  : std::vector<std::uint8_t>(original.begin(), original.begin() + original.size() / 2);
    const fs::path program = temp.path() / (std::string("Vivistra-") + c.name + ".exe");
    CopyPlayerWithDocument(program, replacement);
    if (c.removed) {
      // With the resource left out, reading it fails with DocumentError rather than giving empty
      // bytes.
      EXPECT_THROW(EmbeddedDocument(program), DocumentError);
    } else {
      EXPECT_EQ(replacement, EmbeddedDocument(program));
    }

    // A fresh desktop and player for each case.
    FakeDesktop desktop;
    TestProcess player(program.wstring(), L"");
    const HWND box = WaitForErrorBox(player);
    // `continue` lets the other case still run.
    if (!box) {
      ADD_FAILURE() << "no error box; the player " << (player.IsRunning() ? "still runs" : "ended");
      continue;
    }
    EXPECT_EQ(std::vector<std::wstring>{kErrorText}, StaticTexts(box));
    EXPECT_TRUE(player.IsRunning()) << "the player must wait for the box to be dismissed";
    // Pressing OK by message dismisses the box, after which the player must exit with code 1.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(std::optional<DWORD>(1), player.WaitForExit(10000));
  }
}

}  // namespace
