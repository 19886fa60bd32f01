// Walks a string-table block within its size; lengths and units are little-endian.
#include "app/core/StringBlock.h"

#include <algorithm>

namespace app {
namespace {

std::uint16_t UnitAt(const std::uint8_t* data, std::size_t offset) {
  // The low byte comes first: bytes 0x41, 0x00 give 0x0041.
  return static_cast<std::uint16_t>(data[offset] | (data[offset + 1] << 8));
}

}  // namespace

std::optional<std::u16string> StringBlockEntry(const std::uint8_t* data, std::size_t size, unsigned index) {
  // A null pointer is accepted with size 0, because the first length check then returns nothing
  // without reading.
  if (index >= 16 || (size > 0 && data == nullptr)) return std::nullopt;
  std::size_t offset = 0;
  for (unsigned entry = 0;; ++entry) {
    // Each advance of `offset` is checked against `size` beforehand, so `size - offset` never
    // wraps below zero.
    if (size - offset < 2) return std::nullopt;
    const std::size_t length = UnitAt(data, offset);
    offset += 2;
    // The whole stored entry must lie inside the block, even when it is cut afterwards.
    if (length * 2 > size - offset) return std::nullopt;
    if (entry == index) {
      // A stored length of 300 copies only the first 259 units.
      std::u16string text(std::min(length, kMaxStringUnits), u'\0');
      for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(UnitAt(data, offset + 2 * i));
      return text;
    }
    offset += length * 2;
  }
}

}  // namespace app
