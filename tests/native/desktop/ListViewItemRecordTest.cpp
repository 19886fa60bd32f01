// The list-view item record in both process layouts, byte for byte, and labels read back.
#include "desktop/icons/ListViewItemRecord.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using desktop::RecordLayout;

TEST(ListViewItemRecord, BothLayoutsByteForByte) {
  const std::uint64_t text = 0x00007FF6'12345678;
  // mask = LVIF_TEXT | LVIF_IMAGE, iItem = 0x0102, then the text pointer and cchTextMax (260).
  const std::array<std::uint8_t, 40> expected32{
      3,    0,    0,    0,    0x02, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      0x78, 0x56, 0x34, 0x12, 0x04, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const std::array<std::uint8_t, 40> expected64{
      3, 0, 0, 0, 0x02, 0x01, 0,    0,    0,    0,    0, 0, 0,    0,    0, 0, 0, 0, 0, 0,
      0, 0, 0, 0, 0x78, 0x56, 0x34, 0x12, 0xF6, 0x7F, 0, 0, 0x04, 0x01, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(expected32, desktop::EncodeItemTextRequest(RecordLayout::Bits32, 0x0102, text));
  EXPECT_EQ(expected64, desktop::EncodeItemTextRequest(RecordLayout::Bits64, 0x0102, text));
  EXPECT_GE(desktop::ItemRecordBlockBytes(RecordLayout::Bits32), 40u);
  EXPECT_GE(desktop::ItemRecordBlockBytes(RecordLayout::Bits64), 72u);
}

TEST(ListViewItemRecord, LayoutFollowsTheTargetProcess) {
  struct Case {
    bool our64, ourWow64, targetWow64;
    RecordLayout expected;
  };
  const Case cases[] = {
      {true, false, false, RecordLayout::Bits64},   // 64-bit player, 64-bit explorer
      {true, false, true, RecordLayout::Bits32},    // 64-bit player, 32-bit explorer
      {false, true, false, RecordLayout::Bits64},   // 32-bit player on a 64-bit system
      {false, true, true, RecordLayout::Bits32},    // both 32-bit on a 64-bit system
      {false, false, false, RecordLayout::Bits32},  // a 32-bit system
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, desktop::TargetLayout(c.our64, c.ourWow64, c.targetWow64))
        << c.our64 << c.ourWow64 << c.targetWow64;
  }
}

TEST(ListViewItemRecord, LabelsEndAtTheFirstNulAndAreBounded) {
  const char16_t notes[] = u"Notes\0junk";
  EXPECT_EQ(u"Notes", desktop::LabelFromBuffer(notes, 11));
  EXPECT_EQ(u"", desktop::LabelFromBuffer(notes, 0));
  // A buffer the other process left without a terminator.
  std::vector<char16_t> full(desktop::kLabelBufferUnits, u'x');
  const std::u16string label = desktop::LabelFromBuffer(full.data(), full.size());
  EXPECT_EQ(259u, label.size());
  EXPECT_EQ(std::u16string(259, u'x'), label);
}

}  // namespace
