// The registry text form of GUIDs: byte order, accepted and refused text, formatting.
#include "base/Guid.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(Guid, ParsesIntoWindowsMemoryOrderAndFormatsUpperCase) {
  const Guid expected{
      {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}};
  for (const char16_t* text :
       {u"{00112233-4455-6677-8899-AABBCCDDEEFF}", u"{00112233-4455-6677-8899-aabbccddeeff}",
        u"{00112233-4455-6677-8899-AaBbCcDdEeFf}"}) {
    EXPECT_EQ(expected, ParseGuid(text)) << Utf16ToUtf8(text);
  }
  EXPECT_EQ(u"{00112233-4455-6677-8899-AABBCCDDEEFF}", FormatGuid(expected));
  EXPECT_EQ(u"{00000000-0000-0000-0000-000000000000}", FormatGuid(Guid{}));
}

TEST(Guid, RefusesAnythingButTheBracedForm) {
  const char16_t* const texts[] = {
      u"",
      u"{00112233-4455-6677-8899-AABBCCDDEEF}",        // one digit short
      u"{00112233-4455-6677-8899-AABBCCDDEEFF0}",      // one digit too many
      u"00112233-4455-6677-8899-AABBCCDDEEFF",         // no braces
      u" 00112233-4455-6677-8899-AABBCCDDEEFF ",       // right length, no braces
      u"{00112233-4455-6677-8899-AABBCCDDEEFF)",       // wrong closing brace
      u"{00112233+4455-6677-8899-AABBCCDDEEFF}",       // wrong separator
      u"{0011223-34455-6677-8899-AABBCCDDEEFF}",       // hyphen out of place
      u"{00112233-4455-6677-8899-AABBCCDDEEFG}",       // not a hex digit
      u"{0x112233-4455-6677-8899-AABBCCDDEEFF}",       // a C prefix
      u"{00112233-4455-6677-8899-AABBCCDDEE\uFF10F}",  // a full-width digit
  };
  for (const char16_t* text : texts) EXPECT_FALSE(ParseGuid(text).has_value()) << Utf16ToUtf8(text);
}

TEST(Guid, RoundTripsAndOrdersByUnsignedBytes) {
  Guid low;
  Guid high;
  for (std::size_t i = 0; i < low.bytes.size(); ++i) {
    low.bytes[i] = static_cast<std::uint8_t>(i * 17);
    high.bytes[i] = low.bytes[i];
  }
  high.bytes[0] = 0x80;  // larger as an unsigned byte, smaller as a signed one
  EXPECT_EQ(low, ParseGuid(FormatGuid(low)));
  EXPECT_EQ(high, ParseGuid(FormatGuid(high)));
  EXPECT_LT(low, high);
}

}  // namespace
}  // namespace base
