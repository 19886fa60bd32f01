// Whole-file reads and all-or-nothing writes for the tools.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace scene {

// Throws SceneError naming the file when it cannot be read.
std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path);

// Writes through a temporary file beside the target and renames it into place, so a failure
// never leaves a partial file. Throws SceneError naming the file.
void WriteFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
void WriteFileAtomically(const std::filesystem::path& path, const std::string& text);

}  // namespace scene
