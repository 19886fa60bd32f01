// One entry of a string-table block as resources store it: sixteen entries, each a 16-bit
// length followed by that many UTF-16 units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace app {

// The longest text the shell shows from a string table; longer entries are cut.
inline constexpr std::size_t kMaxStringUnits = 259;

// The string table block that holds `id`, and the entry's place in it.
inline constexpr std::uint16_t StringBlockId(std::uint32_t id) {
  return static_cast<std::uint16_t>(id / 16 + 1);
}
inline constexpr unsigned StringBlockIndex(std::uint32_t id) {
  return id % 16;
}

// Entry `index` (0..15) of the block of `size` bytes at `data`, cut to kMaxStringUnits units.
// Nothing when the block ends before the entry does (the walk never reads past `size`). An
// empty entry gives an empty text: the caller decides whether to look elsewhere.
std::optional<std::u16string> StringBlockEntry(const std::uint8_t* data, std::size_t size, unsigned index);

}  // namespace app
