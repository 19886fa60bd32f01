// A contact sheet: frames laid out left to right, top to bottom, each with its time printed
// small in its bottom-left corner, saved as one picture.
#pragma once

#include <cstdint>
#include <string>

#include "tools/render/FrameCapture.h"

namespace render {

class ContactSheet {
 public:
  // A sheet of columns x rows cells of frameWidth x frameHeight pixels, black until filled.
  ContactSheet(std::uint32_t columns, std::uint32_t rows, std::uint32_t frameWidth,
               std::uint32_t frameHeight);

  // Copies a frame of the cell size into cell `index` and prints `label` (digits and dots)
  // on it.
  void Place(std::uint32_t index, const RgbPicture& frame, const std::string& label);

  const RgbPicture& picture() const { return sheet_; }

 private:
  void PrintLabel(std::uint32_t left, std::uint32_t bottom, const std::string& label);
  void Fill(std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h, std::uint8_t value);

  std::uint32_t columns_;
  std::uint32_t frameWidth_;
  std::uint32_t frameHeight_;
  RgbPicture sheet_;
};

}  // namespace render
