// The walk over a string-table block's bytes: the entry asked for, empty entries, long entries
// cut, and blocks that end too early.
#include "app/core/StringBlock.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

// A block as the resource compiler writes it: `texts` first, empty entries for the rest.
std::vector<std::uint8_t> Block(const std::vector<std::u16string>& texts) {
  std::vector<std::uint8_t> bytes;
  auto put = [&](std::uint16_t unit) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  };
  for (std::size_t i = 0; i < 16; ++i) {
    const std::u16string text = i < texts.size() ? texts[i] : std::u16string();
    put(static_cast<std::uint16_t>(text.size()));
    for (char16_t unit : text) put(unit);
  }
  return bytes;
}

TEST(StringBlock, FindsEachEntryAfterTheOnesBeforeIt) {
  const auto block = Block({u"Settings", u"", u"Vivistra l\u00E4uft", u"\u00C9tirer"});
  EXPECT_EQ(u"Settings", StringBlockEntry(block.data(), block.size(), 0));
  EXPECT_EQ(u"", StringBlockEntry(block.data(), block.size(), 1));
  EXPECT_EQ(u"Vivistra l\u00E4uft", StringBlockEntry(block.data(), block.size(), 2));
  EXPECT_EQ(u"\u00C9tirer", StringBlockEntry(block.data(), block.size(), 3));
  EXPECT_EQ(u"", StringBlockEntry(block.data(), block.size(), 15));
  EXPECT_EQ(std::nullopt, StringBlockEntry(block.data(), block.size(), 16));
}

TEST(StringBlock, CutsLongEntriesTo259Units) {
  std::u16string longText(300, u'x');
  longText[258] = u'y';
  longText[259] = u'z';
  const auto block = Block({longText, u"after"});
  const auto entry = StringBlockEntry(block.data(), block.size(), 0);
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(259u, entry->size());
  EXPECT_EQ(u'y', entry->back());
  EXPECT_EQ(u"after", StringBlockEntry(block.data(), block.size(), 1))
      << "the walk skips the whole long entry";
}

TEST(StringBlock, NeverReadsPastTheBlock) {
  const auto block = Block({u"first", u"second"});
  // Cut inside the second entry's text, inside its length, and right after the first entry.
  const std::size_t firstEnd = 2 + 2 * 5;
  for (std::size_t size : {firstEnd + 2 + 4, firstEnd + 1, firstEnd}) {
    // A copy of exactly `size` bytes, so a read beyond it is caught by the sanitizers.
    const std::vector<std::uint8_t> cut(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_EQ(u"first", StringBlockEntry(cut.data(), cut.size(), 0)) << size;
    EXPECT_EQ(std::nullopt, StringBlockEntry(cut.data(), cut.size(), 1)) << size;
    EXPECT_EQ(std::nullopt, StringBlockEntry(cut.data(), cut.size(), 5)) << size;
  }
  EXPECT_EQ(std::nullopt, StringBlockEntry(nullptr, 0, 0));
  const std::vector<std::uint8_t> lengthOnly = {0x10, 0x00, 'a'};
  EXPECT_EQ(std::nullopt, StringBlockEntry(lengthOnly.data(), lengthOnly.size(), 0));
}

TEST(StringBlock, BlockAndIndexOfAnId) {
  EXPECT_EQ(19, StringBlockId(300));
  EXPECT_EQ(12u, StringBlockIndex(300));
  EXPECT_EQ(21, StringBlockId(326));
  EXPECT_EQ(6u, StringBlockIndex(326));
  EXPECT_EQ(1, StringBlockId(3));
  EXPECT_EQ(3u, StringBlockIndex(3));
}

}  // namespace
}  // namespace app
