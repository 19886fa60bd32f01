// The framing of a stored string: three marker bytes, then a length in units that grows from
// one byte to 1 + 2 or 1 + 2 + 4 bytes, then the UTF-16LE units.
#pragma once

#include <cstdint>

namespace document {

// Written as is; skipped unchecked on reading.
inline constexpr std::uint8_t kStringMarker[3] = {0xFF, 0xFE, 0xFF};
// A one-byte length of 255 means a 16-bit length follows.
inline constexpr std::uint8_t kLongerThanByte = 0xFF;
// A 16-bit length of 65535 means a 32-bit length follows.
inline constexpr std::uint16_t kLongerThanWord = 0xFFFF;

}  // namespace document
