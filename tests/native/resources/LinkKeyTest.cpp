// Link keys: order, lowered extension, kind of link and resource id.
#include "resources/LinkKey.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "base/WideString.h"

namespace resources {
namespace {

// Names compare by UTF-16 units, so U+10000 (a surrogate pair starting 0xD800) sorts before
// U+FFFD. Stamps compare as signed values, so -1 comes before 0.
TEST(LinkKey, OrderedByNameUnitsThenSignedStamp) {
  struct Case {
    const char* why;
    LinkKey lower, higher;
  };
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  const Case cases[] = {
      {"name before stamp", {u"a", 9}, {u"b", 0}},
      {"prefix first", {u"ab", 5}, {u"abc", 0}},
      {"case-sensitive units", {u"Z", 0}, {u"a", 0}},
      {"units, not code points", {u"\U00010000", 0}, {u"\uFFFD", 0}},
      {"negative stamp", {u"x", -1}, {u"x", 0}},
      {"stamp extremes", {u"x", kMin}, {u"x", kMax}},
      {"empty name first", {u"", 110}, {u"a", 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_TRUE(c.lower < c.higher);
    EXPECT_FALSE(c.higher < c.lower);
    EXPECT_NE(c.lower, c.higher);
  }
  const LinkKey same{u"common_res.dll", 5};
  EXPECT_EQ(same, (LinkKey{u"common_res.dll", 5}));
  EXPECT_FALSE(same < same);
}

// The extension runs from the last dot and lowers only ASCII letters. It keeps a trailing space or
// backslash, which makes "picture.DLL " a file. An empty name is the program's own module.
TEST(LinkKey, ExtensionAndKind) {
  struct Case {
    base::ds_string name;
    base::ds_string extension;
    LinkKind kind;
  };
  const Case cases[] = {
      {u"common_res.dll", u".dll", LinkKind::Library},
      {u"COMMON_RES.DLL", u".dll", LinkKind::Library},
      {u"C:\\Program Files\\Common_Res.Dll", u".dll", LinkKind::Library},
      {u"picture.dll.png", u".png", LinkKind::File},
      {u"picture.DLL ", u".dll ", LinkKind::File},
      {u"picture", u"", LinkKind::File},
      {u"photo.JPG", u".jpg", LinkKind::File},
      {u"folder.v2\\picture", u".v2\\picture", LinkKind::File},
      {u"name.\u0130", u".\u0130", LinkKind::File},  // only ASCII letters are lowered
      {u"", u"", LinkKind::OwnModule},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(base::Utf16ToUtf8(c.name));
    const LinkKey key{c.name, 6};
    EXPECT_EQ(c.extension, key.Extension());
    EXPECT_EQ(c.kind, key.Kind());
  }
}

// The cast keeps the low 16 bits: 0x12345 gives 0x2345, -1 gives 0xFFFF, 2^32 + 7 gives 7.
TEST(LinkKey, ResourceIdIsTheStampsLow16Bits) {
  struct Case {
    std::int64_t stamp;
    std::uint16_t id;
  };
  for (const Case& c :
       {Case{110, 110}, Case{0x12345, 0x2345}, Case{-1, 0xFFFF}, Case{0x100000000LL + 7, 7}}) {
    SCOPED_TRACE(c.stamp);
    EXPECT_EQ(c.id, (LinkKey{u"", c.stamp}).ResourceId());
  }
}

}  // namespace
}  // namespace resources
