// The shared library's resources as the native tests get them: the files its resource script
// names, put into a memory library under "common_res.dll".
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "MemoryLibraries.h"

namespace resources::testing {

inline const std::filesystem::path kCommonResFolder =
    std::filesystem::path(VIVISTRA_SOURCE_DIR) / "common_res";

inline std::vector<std::byte> FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> chars{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  const auto* first = reinterpret_cast<const std::byte*>(chars.data());
  return {first, first + chars.size()};
}

// The "ID DDS "path"" lines of the resource script.
inline std::map<std::uint32_t, std::filesystem::path> CommonResTable() {
  std::ifstream script(kCommonResFolder / "common_res.rc");
  const std::regex line(R"(^\s*(\d+)\s+DDS\s+"([^"]+)\")");
  std::map<std::uint32_t, std::filesystem::path> table;
  for (std::string text; std::getline(script, text);) {
    std::smatch match;
    if (std::regex_search(text, match, line)) {
      table[static_cast<std::uint32_t>(std::stoul(match[1]))] = kCommonResFolder / match[2].str();
    }
  }
  return table;
}

// The "ID RCDATA "path"" lines of the resource script: the effect files.
inline std::map<std::uint32_t, std::filesystem::path> CommonResEffectTable() {
  std::ifstream script(kCommonResFolder / "common_res.rc");
  const std::regex line(R"(^\s*(\d+)\s+RCDATA\s+"([^"]+)\")");
  std::map<std::uint32_t, std::filesystem::path> table;
  for (std::string text; std::getline(script, text);) {
    std::smatch match;
    if (std::regex_search(text, match, line)) {
      table[static_cast<std::uint32_t>(std::stoul(match[1]))] = kCommonResFolder / match[2].str();
    }
  }
  return table;
}

inline void AddCommonRes(MemoryLibraries& libraries) {
  for (const auto& [id, path] : CommonResTable())
    libraries.Add(u"common_res.dll", ResourceKind::Dds, id, FileBytes(path));
  for (const auto& [id, path] : CommonResEffectTable())
    libraries.Add(u"common_res.dll", ResourceKind::RcData, id, FileBytes(path));
}

}  // namespace resources::testing
