// Laying frames out on the sheet and printing their times with a tiny built-in font.
#include "tools/render/ContactSheet.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace render {
namespace {

// 3 x 5 glyphs, one row a byte, the top row first, bit 2 the leftmost pixel.
constexpr std::array<std::array<std::uint8_t, 5>, 10> kDigits = {{
    {7, 5, 5, 5, 7},  // 0
    {2, 6, 2, 2, 7},  // 1
    {7, 1, 7, 4, 7},  // 2
    {7, 1, 7, 1, 7},  // 3
    {5, 5, 7, 1, 1},  // 4
    {7, 4, 7, 1, 7},  // 5
    {7, 4, 7, 5, 7},  // 6
    {7, 1, 1, 1, 1},  // 7
    {7, 5, 7, 5, 7},  // 8
    {7, 5, 7, 1, 7},  // 9
}};
// The lowest row with the middle pixel set (value 2, the middle of bits 2 to 0).
constexpr std::array<std::uint8_t, 5> kDot = {0, 0, 0, 0, 2};
// Any character other than a digit or a dot prints as this blank glyph.
constexpr std::array<std::uint8_t, 5> kSpace = {0, 0, 0, 0, 0};

// Font pixels drawn as 2 x 2 squares; glyphs 3 wide with one column between them, on a black
// plate with a margin of one font pixel.
constexpr std::uint32_t kScale = 2;
// Three glyph columns and one gap, scaled: 8 sheet pixels a character.
constexpr std::uint32_t kAdvance = 4 * kScale;
constexpr std::uint32_t kGlyphHeight = 5 * kScale;
constexpr std::uint32_t kMargin = kScale;

const std::array<std::uint8_t, 5>& Glyph(char c) {
  if (c >= '0' && c <= '9') return kDigits[static_cast<std::size_t>(c - '0')];
  if (c == '.') return kDot;
  return kSpace;
}

}  // namespace

// The row count is not kept: the sheet's height alone limits which cells Place accepts. The sheet
// starts all zero, that is black.
ContactSheet::ContactSheet(std::uint32_t columns, std::uint32_t rows, std::uint32_t frameWidth,
                           std::uint32_t frameHeight)
    : columns_(columns), frameWidth_(frameWidth), frameHeight_(frameHeight) {
  sheet_.width = columns * frameWidth;
  sheet_.height = rows * frameHeight;
  sheet_.rgb.assign(static_cast<std::size_t>(sheet_.width) * sheet_.height * 3, 0);
}

void ContactSheet::Place(std::uint32_t index, const RgbPicture& frame, const std::string& label) {
  if (frame.width != frameWidth_ || frame.height != frameHeight_) {
    throw std::runtime_error("the frame is not the size of a sheet cell");
  }
  // With 4 columns and 320 x 240 cells, index 5 gives left 320 and top 240.
  const std::uint32_t left = index % columns_ * frameWidth_;
  const std::uint32_t top = index / columns_ * frameHeight_;
  // Indices past the last row are refused; the column can never overflow because of the modulo.
  if (top + frameHeight_ > sheet_.height) throw std::runtime_error("the sheet has no cell left");
  const std::size_t rowBytes = static_cast<std::size_t>(frameWidth_) * 3;
  for (std::uint32_t y = 0; y < frameHeight_; ++y) {
    // The frame's rows are packed at width x 3 bytes, while the sheet's rows span the whole sheet
    // width, so it is copied one row at a time.
    std::memcpy(sheet_.rgb.data() + ((static_cast<std::size_t>(top) + y) * sheet_.width + left) * 3,
                frame.rgb.data() + y * rowBytes, rowBytes);
  }
  // The label's bottom is the bottom edge of the cell.
  PrintLabel(left, top + frameHeight_, label);
}

void ContactSheet::PrintLabel(std::uint32_t left, std::uint32_t bottom, const std::string& label) {
  // For "12.5": 4 x 8 + 2 = 34 pixels wide and 10 + 4 = 14 high. The last glyph's gap column
  // serves as the right margin.
  const std::uint32_t plateWidth = static_cast<std::uint32_t>(label.size()) * kAdvance + kMargin;
  const std::uint32_t plateHeight = kGlyphHeight + 2 * kMargin;
  // A frame too small for the label keeps its picture.
  if (plateWidth > frameWidth_ || plateHeight > frameHeight_) return;
  const std::uint32_t top = bottom - plateHeight;
  Fill(left, top, plateWidth, plateHeight, 0);
  for (std::size_t i = 0; i < label.size(); ++i) {
    const auto& glyph = Glyph(label[i]);
    const std::uint32_t x0 = left + kMargin + static_cast<std::uint32_t>(i) * kAdvance;
    for (std::uint32_t row = 0; row < 5; ++row) {
      for (std::uint32_t column = 0; column < 3; ++column) {
        // 4 >> column tests bit 2 for the left column and bit 0 for the right.
        if (glyph[row] & (4u >> column))
          Fill(x0 + column * kScale, top + kMargin + row * kScale, kScale, kScale, 255);
      }
    }
  }
}

// Writes the same value to R, G and B, so 0 is black and 255 white. Callers keep the rectangle
// inside the sheet.
void ContactSheet::Fill(std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h,
                        std::uint8_t value) {
  for (std::uint32_t row = y; row < y + h; ++row) {
    std::uint8_t* start = sheet_.rgb.data() + (static_cast<std::size_t>(row) * sheet_.width + x) * 3;
    std::fill(start, start + static_cast<std::size_t>(w) * 3, value);
  }
}

}  // namespace render
