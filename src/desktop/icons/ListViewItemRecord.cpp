// Both layouts of the list-view item record.
#include "desktop/icons/ListViewItemRecord.h"

#include <algorithm>
#include <cstring>

namespace desktop {
namespace {

constexpr std::uint32_t kMaskText = 0x0001;   // LVIF_TEXT
constexpr std::uint32_t kMaskImage = 0x0002;  // LVIF_IMAGE

// Field offsets: the 64-bit layout aligns the text pointer to 8 bytes.
struct Offsets {
  std::size_t text;
  std::size_t textMax;
};
// In the 32-bit layout, mask, iItem, iSubItem, state and stateMask fill bytes 0 to 19, so pszText
// is at 20. In the 64-bit layout, pszText is padded to 24 and takes 8 bytes, which puts cchTextMax
// at 32. Both layouts end within the 40 written bytes.
constexpr Offsets kOffsets32{20, 24};
constexpr Offsets kOffsets64{24, 32};

template <typename T>
void Put(std::array<std::uint8_t, kItemRecordBytes>& record, std::size_t offset, T value) {
  // Every offset used plus the value's size stays within kItemRecordBytes: at most 32 + 4.
  std::memcpy(record.data() + offset, &value, sizeof(value));  // little-endian on every target
}

}  // namespace

RecordLayout TargetLayout(bool ourProcessIs64Bit, bool ourProcessIsWow64, bool targetIsWow64) {
  // For example, our 32-bit process running as WOW64 and an explorer that is not WOW64 give
  // Bits64.
  const bool system64 = ourProcessIs64Bit || ourProcessIsWow64;
  return system64 && !targetIsWow64 ? RecordLayout::Bits64 : RecordLayout::Bits32;
}

std::size_t ItemRecordBlockBytes(RecordLayout layout) {
  return layout == RecordLayout::Bits64 ? 96 : 64;
}

std::array<std::uint8_t, kItemRecordBytes> EncodeItemTextRequest(RecordLayout layout, int item,
                                                                 std::uint64_t remoteText) {
  std::array<std::uint8_t, kItemRecordBytes> record{};
  const Offsets offsets = layout == RecordLayout::Bits64 ? kOffsets64 : kOffsets32;
  Put<std::uint32_t>(record, 0, kMaskText | kMaskImage);
  Put<std::int32_t>(record, 4, item);
  if (layout == RecordLayout::Bits64) {
    Put<std::uint64_t>(record, offsets.text, remoteText);
  } else {
    // The 32-bit layout's pointer field holds only 4 bytes, so only the low half of the address is
    // stored.
    Put<std::uint32_t>(record, offsets.text, static_cast<std::uint32_t>(remoteText));
  }
  // cchTextMax lends the full 260 units, while LabelFromBuffer keeps at most 259 of them.
  Put<std::int32_t>(record, offsets.textMax, kLabelBufferUnits);
  return record;
}

std::u16string LabelFromBuffer(const char16_t* units, std::size_t count) {
  // The limit bounds a buffer left without a NUL. With a count of 260 and no zero unit, the label
  // is 259 units long.
  const std::size_t limit = std::min(count, kLabelMaxUnits);
  const char16_t* end = std::find(units, units + limit, u'\0');
  return std::u16string(units, end);
}

}  // namespace desktop
