// The libraries a document names, as the player that would play it sees them: the empty name
// is that program (the wallpaper program rendered, or the player beside this tool), any other
// name a library in this tool's folder, where common_res.dll sits.
#pragma once

#include <filesystem>
#include <string_view>

#include "resources/ResourceLibrary.h"
#include "resources/win32/WindowsLibraryOpener.h"

namespace render {

class ProgramLibraryOpener final : public resources::LibraryOpener {
 public:
  explicit ProgramLibraryOpener(std::filesystem::path program) : program_(std::move(program)) {}

  resources::ResourceLibraryPtr Open(std::u16string_view name) override;

 private:
  std::filesystem::path program_;
  resources::WindowsLibraryOpener libraries_;
};

}  // namespace render
