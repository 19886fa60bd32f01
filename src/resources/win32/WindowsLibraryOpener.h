// Resource libraries on Windows. A library named by a document is data, never code: only a
// bare file name in the program's own folder is opened, mapped as an image resource so that
// nothing in it runs.
#pragma once

#include <string>
#include <string_view>

#include "resources/ResourceLibrary.h"

namespace resources {

class WindowsLibraryOpener final : public LibraryOpener {
 public:
  // The empty name is the program itself. Any name with a folder, drive or stream part, or a
  // "..", cannot be opened.
  ResourceLibraryPtr Open(std::u16string_view name) override;

  // Whether a document may name this library.
  static bool IsBareFileName(std::u16string_view name);
};

}  // namespace resources
