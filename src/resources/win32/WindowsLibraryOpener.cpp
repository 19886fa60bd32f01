// Opening resource libraries beside the program as data files.
#include "resources/win32/WindowsLibraryOpener.h"

#include <windows.h>

#include <memory>

#include "base/win32/ModulePath.h"
#include "resources/win32/WindowsLibrary.h"

namespace resources {

bool WindowsLibraryOpener::IsBareFileName(std::u16string_view name) {
  // Examples: "fx.dll" passes. "a..b", "c:x", "sub/x.dll" and "..\x.dll" all fail.
  if (name.empty() || name == u"." || name.find(u"..") != std::u16string_view::npos) return false;
  // The explicit length 4 puts the NUL into the set, where the literal alone would end before it.
  return name.find_first_of(std::u16string_view(u"\\/:\0", 4)) == std::u16string_view::npos;
}

ResourceLibraryPtr WindowsLibraryOpener::Open(std::u16string_view name) {
  if (name.empty()) return std::make_shared<WindowsLibrary>(GetModuleHandleW(nullptr), false);
  if (!IsBareFileName(name)) return nullptr;
  const std::wstring folder = base::win32::ModuleFolder();
  if (folder.empty()) return nullptr;
  // Each char16_t code unit is widened to a wchar_t, so the name's UTF-16 is copied unchanged.
  const std::wstring path = folder + std::wstring(name.begin(), name.end());
  HMODULE module =
      LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) return nullptr;
  return std::make_shared<WindowsLibrary>(module, true);
}

}  // namespace resources
