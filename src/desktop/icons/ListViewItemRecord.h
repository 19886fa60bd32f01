// The list-view item record (LVITEMW) as another process's list view reads it: explorer's
// list view takes the record in the layout of its own process, whatever ours is, so both
// layouts are built here byte for byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace desktop {

// The layout of the process that owns the list view: a 32-bit explorer (on a 32-bit system)
// or a 64-bit one.
enum class RecordLayout { Bits32, Bits64 };

// The layout of the list view's process. A WOW64 process is a 32-bit one on a 64-bit
// system; a process that is not WOW64 is 64-bit when the system is, which it is when we run
// as 64-bit code or as WOW64 ourselves.
RecordLayout TargetLayout(bool ourProcessIs64Bit, bool ourProcessIsWow64, bool targetIsWow64);

// Bytes of the record that are written and read back: mask up to cchTextMax in both layouts.
inline constexpr std::size_t kItemRecordBytes = 40;
// Bytes to reserve in the other process: the whole record of that layout, with room to spare.
std::size_t ItemRecordBlockBytes(RecordLayout layout);

// Units of the text buffer lent to the list view, and the longest label kept from it.
inline constexpr int kLabelBufferUnits = 260;
inline constexpr std::size_t kLabelMaxUnits = kLabelBufferUnits - 1;

// A request for the text and image of `item`: mask LVIF_TEXT | LVIF_IMAGE, the text pointer
// (an address in the other process) and cchTextMax; every other byte zero.
std::array<std::uint8_t, kItemRecordBytes> EncodeItemTextRequest(RecordLayout layout, int item,
                                                                 std::uint64_t remoteText);

// The label in a text buffer read back: up to the first NUL, and never longer than
// kLabelMaxUnits units, whatever the other process left in the buffer.
std::u16string LabelFromBuffer(const char16_t* units, std::size_t count);

}  // namespace desktop
