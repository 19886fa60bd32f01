// One module opened for its resources; a module loaded for it is freed with it.
#pragma once

#include <windows.h>

#include "resources/ResourceLibrary.h"

namespace resources {

class WindowsLibrary final : public ResourceLibrary {
 public:
  // `owned` modules are freed at the end; the program's own module is not.
  WindowsLibrary(HMODULE module, bool owned) : module_(module), owned_(owned) {}
  ~WindowsLibrary() override;
  WindowsLibrary(const WindowsLibrary&) = delete;
  WindowsLibrary& operator=(const WindowsLibrary&) = delete;

  std::span<const std::byte> Find(ResourceKind kind, std::uint32_t id) const override;

 private:
  HMODULE module_;
  bool owned_;
};

}  // namespace resources
