// Fuzzes the UTF-8 <-> UTF-16 conversions: any bytes convert, and well-formed text round-trips.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/WideString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const base::ds_string utf16 = base::Utf8ToUtf16(bytes);
  const std::string utf8 = base::Utf16ToUtf8(utf16);
  // What came out of a conversion is well-formed, so it must survive another round unchanged.
  if (base::Utf8ToUtf16(utf8) != utf16) std::abort();

  std::u16string units(size / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  const std::string fromUnits = base::Utf16ToUtf8(units);
  if (base::Utf16ToUtf8(base::Utf8ToUtf16(fromUnits)) != fromUnits) std::abort();
  return 0;
}
