// The program's own resources from another program file, opened as data.
#include "tools/render/ProgramLibraryOpener.h"

#include <windows.h>

#include <memory>

#include "resources/win32/WindowsLibrary.h"

namespace render {

resources::ResourceLibraryPtr ProgramLibraryOpener::Open(std::u16string_view name) {
  if (!name.empty()) return libraries_.Open(name);
  HMODULE module =
      LoadLibraryExW(program_.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) return nullptr;
  return std::make_shared<resources::WindowsLibrary>(module, true);
}

}  // namespace render
