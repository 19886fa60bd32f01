// UTF-8 <-> UTF-16 conversions, including the malformed input a scene file may hold.
#include "base/WideString.h"

#include <gtest/gtest.h>

namespace base {
namespace {

// Each valid case is checked in both directions, so the two conversions must undo each other on
// well-formed text.
TEST(WideString, ConvertsBothWaysAcrossAllSequenceLengths) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"", u""},
      {"Slide 0", u"Slide 0"},
      {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},               // two-byte sequences
      {"\xE2\x82\xAC 5", u"\u20AC 5"},                       // three bytes
      {"\xF0\x9F\x90\x9F", u"\U0001F41F"},                   // four bytes: a surrogate pair
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},  // zero units pass through
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.utf16, Utf8ToUtf16(c.utf8)) << c.utf8;
    EXPECT_EQ(c.utf8, Utf16ToUtf8(c.utf16)) << c.utf8;
  }
}

// Each malformed byte becomes its own U+FFFD. An overlong pair gives two, an encoded surrogate
// gives three, and a sequence past U+10FFFF gives four; the next valid character then decodes
// normally.
TEST(WideString, ReplacesMalformedInput) {
  struct Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"stray continuation byte", "a\x80z", u"a\uFFFDz"},
      {"truncated sequence at the end", "a\xE2\x82", u"a\uFFFD\uFFFD"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"invalid lead byte", "\xFF!", u"\uFFFD!"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.utf16, Utf8ToUtf16(c.utf8)) << c.name;

  // The literals are split because a hex escape takes every hex digit after it: "\xBDa" or
  // u"\xD800a" would swallow the 'a'. A lone surrogate comes out as EF BF BD, the UTF-8 form of
  // U+FFFD.
  EXPECT_EQ(
      "\xEF\xBF\xBD"
      "a",
      Utf16ToUtf8(u"\xD800"
                  u"a"));                               // lone high surrogate
  EXPECT_EQ("a\xEF\xBF\xBD", Utf16ToUtf8(u"a\xDC00"));  // lone low surrogate
}

// Only the units before the first zero are kept. A zero in front gives empty text, and text with
// no zero comes back whole.
TEST(WideString, CutAtZeroKeepsTheTextBeforeTheFirstZeroUnit) {
  EXPECT_EQ(u"Sli", CutAtZero(std::u16string(u"Sli\0de", 6)));
  EXPECT_EQ(u"", CutAtZero(std::u16string(u"\0x", 2)));
  EXPECT_EQ(u"whole", CutAtZero(u"whole"));
}

}  // namespace
}  // namespace base
