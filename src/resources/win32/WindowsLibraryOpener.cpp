// Opening resource libraries beside the program as data files.
#include "resources/win32/WindowsLibraryOpener.h"

#include <windows.h>

#include <memory>

#include "resources/win32/WindowsLibrary.h"

namespace resources {
namespace {

// The folder of the program, with its trailing separator; empty when it cannot be told.
std::wstring ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

}  // namespace

bool WindowsLibraryOpener::IsBareFileName(std::u16string_view name) {
  if (name.empty() || name == u"." || name.find(u"..") != std::u16string_view::npos) return false;
  return name.find_first_of(std::u16string_view(u"\\/:\0", 4)) == std::u16string_view::npos;
}

ResourceLibraryPtr WindowsLibraryOpener::Open(std::u16string_view name) {
  if (name.empty()) return std::make_shared<WindowsLibrary>(GetModuleHandleW(nullptr), false);
  if (!IsBareFileName(name)) return nullptr;
  const std::wstring folder = ProgramFolder();
  if (folder.empty()) return nullptr;
  const std::wstring path = folder + std::wstring(name.begin(), name.end());
  HMODULE module =
      LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) return nullptr;
  return std::make_shared<WindowsLibrary>(module, true);
}

}  // namespace resources
