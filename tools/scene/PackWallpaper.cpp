// Packing a document into a copy of the player (Windows resource update functions).
#include "tools/scene/PackWallpaper.h"

#include "document/DocumentError.h"
#include "tools/scene/FileIo.h"
#include "tools/scene/SceneError.h"
#include "tools/scene/SceneTranscoder.h"

#ifdef _WIN32
#include <windows.h>

#include <vector>

namespace scene {
namespace {

// On Windows wchar_t is 16 bits, so each UTF-16 unit is copied over unchanged.
std::wstring Wide(const std::string& text) {
  const base::ds_string utf16 = base::Utf8ToUtf16(text);
  return std::wstring(utf16.begin(), utf16.end());
}

// Keeps the running program's path up to its last slash or backslash, so
// "C:\tools\vivistra-scene.exe" gives "C:\tools\Vivistra.exe". With no separator, npos + 1 wraps
// to 0 and the result is just "Vivistra.exe".
std::wstring PlayerBesideThisTool() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  return folder.substr(0, folder.find_last_of(L"\\/") + 1) + L"Vivistra.exe";
}

// The vector comes through the LONG_PTR context. Exceptions must not cross this Windows callback,
// so a failed push_back returns FALSE, which stops the enumeration.
BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR context) noexcept {
  try {
    reinterpret_cast<std::vector<WORD>*>(context)->push_back(language);
  } catch (...) {
    return FALSE;
  }
  return TRUE;
}

// The languages in which the player already carries a wallpaper.
std::vector<WORD> ExistingDocumentLanguages(const std::wstring& player) {
  std::vector<WORD> languages;
  // Loaded as a data file so that none of the player's code runs; a player that cannot be loaded
  // yields no languages.
  if (HMODULE module = LoadLibraryExW(player.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
    EnumResourceLanguagesW(module, L"DDS", MAKEINTRESOURCEW(107), CollectLanguage,
                           reinterpret_cast<LONG_PTR>(&languages));
    FreeLibrary(module);
  }
  return languages;
}

}  // namespace

void PackWallpaper(const std::string& document, const std::string& output, const std::string& player) {
  std::vector<std::uint8_t> bytes = ReadWholeFile(document);
  try {
    DumpDocument(bytes, "files");
  } catch (const DocumentError& error) {
    throw SceneError(document + ": byte " + std::to_string(error.offset()) + ": " + error.what());
  }
  const std::wstring playerPath = player.empty() ? PlayerBesideThisTool() : Wide(player);
  const std::wstring target = Wide(output);
  // All work happens on "<output>.partial", so `output` is only replaced by a finished file.
  const std::wstring partial = target + L".partial";
  // FALSE lets the copy overwrite a ".partial" left from an earlier run.
  if (!CopyFileW(playerPath.c_str(), partial.c_str(), FALSE)) {
    throw SceneError("cannot copy the player " +
                     base::Utf16ToUtf8(std::u16string(playerPath.begin(), playerPath.end())) + " to " +
                     output);
  }
  bool written = false;
  // The document replaces the player's own in each language the player carries it in (the
  // resource update functions do not reliably delete a resource); neutral when it has none.
  std::vector<WORD> languages = ExistingDocumentLanguages(playerPath);
  // MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL) is 0, the neutral language.
  if (languages.empty()) languages.push_back(MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
  if (HANDLE update = BeginUpdateResourceW(partial.c_str(), FALSE)) {
    bool added = true;
    // Once an update fails, `added` is false and the && skips the remaining languages.
    for (WORD language : languages) {
      added = added && UpdateResourceW(update, L"DDS", MAKEINTRESOURCEW(107), language, bytes.data(),
                                       static_cast<DWORD>(bytes.size()));
    }
    // Passing TRUE discards the pending changes when any update failed. `written` holds only if
    // every update was added and the commit succeeded.
    written = EndUpdateResourceW(update, added ? FALSE : TRUE) && added;
  }
  // MOVEFILE_REPLACE_EXISTING overwrites an older output. On any failure the partial copy is
  // deleted, so no half-made program remains.
  if (!written || !MoveFileExW(partial.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileW(partial.c_str());
    throw SceneError(output + ": cannot write the wallpaper program");
  }
}

}  // namespace scene

#else

namespace scene {

void PackWallpaper(const std::string&, const std::string&, const std::string&) {
  throw SceneError("pack needs the Windows build of vivistra-scene (scripts/scene pack runs it)");
}

}  // namespace scene

#endif
