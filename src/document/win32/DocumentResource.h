// Finding the document embedded in a program as the resource "DDS" 107.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

namespace document {

inline constexpr wchar_t kDocumentResourceType[] = L"DDS";
inline constexpr WORD kDocumentResourceId = 107;

// The document's bytes in `module`; resource memory stays valid while the module is loaded.
// DocumentError when the resource is missing, empty, cannot be loaded or cannot be locked.
std::span<const std::uint8_t> FindDocumentResource(HMODULE module);

}  // namespace document
