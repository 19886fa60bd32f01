// A 16-byte GUID and its registry text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/WideString.h"

namespace base {

// The bytes in the in-memory order of a Windows GUID: Data1 (32 bits), Data2 and Data3
// (16 bits each) little-endian, then the eight bytes of Data4. Ordering compares the 16 bytes
// as unsigned bytes.
struct Guid {
  std::array<std::uint8_t, 16> bytes{};

  friend auto operator<=>(const Guid&, const Guid&) = default;
};

// Accepts exactly the 38-character braced form, hex digits in either case; anything else
// (wrong length, missing braces or hyphens, other characters) gives nullopt.
std::optional<Guid> ParseGuid(std::u16string_view text);

// The braced form with upper-case hex digits, as Windows writes it.
ds_string FormatGuid(const Guid& guid);

// A fresh random GUID (version 4) for run-time identities such as mask keys. It draws from the
// system's entropy source, never from the animation's generator, so making one leaves every
// seeded sequence as it was.
Guid NewGuid();

}  // namespace base
