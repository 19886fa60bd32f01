// Parsing and formatting the registry text form of a GUID.
#include "base/Guid.h"

#include <cstddef>
#include <random>

namespace base {
namespace {

constexpr std::size_t kTextLength = 38;
constexpr std::size_t kHyphens[] = {9, 14, 19, 24};

// Where each byte's two hex digits start in the text, in the order of Guid::bytes: Data1,
// Data2 and Data3 are written most significant byte first but stored little-endian.
constexpr std::size_t kDigitPositions[16] = {7, 5, 3, 1, 12, 10, 17, 15, 20, 22, 25, 27, 29, 31, 33, 35};

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

std::optional<Guid> ParseGuid(std::u16string_view text) {
  if (text.size() != kTextLength || text.front() != u'{' || text.back() != u'}') return std::nullopt;
  for (std::size_t position : kHyphens) {
    if (text[position] != u'-') return std::nullopt;
  }
  Guid guid;
  for (std::size_t i = 0; i < guid.bytes.size(); ++i) {
    const int high = HexValue(text[kDigitPositions[i]]);
    const int low = HexValue(text[kDigitPositions[i] + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    guid.bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  return guid;
}

ds_string FormatGuid(const Guid& guid) {
  constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  ds_string text(kTextLength, u'-');
  text.front() = u'{';
  text.back() = u'}';
  for (std::size_t i = 0; i < guid.bytes.size(); ++i) {
    text[kDigitPositions[i]] = kDigits[guid.bytes[i] >> 4];
    text[kDigitPositions[i] + 1] = kDigits[guid.bytes[i] & 0xF];
  }
  return text;
}

Guid NewGuid() {
  std::random_device source;
  Guid guid;
  for (std::size_t i = 0; i < guid.bytes.size(); i += 4) {
    const std::uint32_t word = source();
    for (std::size_t k = 0; k < 4; ++k) guid.bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
  }
  // Version 4 in the high nibble of Data3, the RFC 4122 variant in Data4's first byte.
  guid.bytes[7] = static_cast<std::uint8_t>((guid.bytes[7] & 0x0F) | 0x40);
  guid.bytes[8] = static_cast<std::uint8_t>((guid.bytes[8] & 0x3F) | 0x80);
  return guid;
}

}  // namespace base
