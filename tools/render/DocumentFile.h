// The document the render tool plays: a wallpaper program's embedded document, or a document
// file as the scene compiler writes it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace render {

// A file ending in ".exe" is opened as data only (nothing of it runs) and its "DDS"/107
// resource is taken; any other file is the document's bytes. Throws std::runtime_error (or
// DocumentError) saying why the file gives no document.
std::vector<std::uint8_t> ReadDocumentFile(const std::filesystem::path& path);

// Whether the path names a program, whose own resources the document's links may then name.
bool IsProgramFile(const std::filesystem::path& path);

}  // namespace render
