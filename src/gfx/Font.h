// A font that draws text into the current render target.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gfx/Device.h"

namespace gfx {

// What a font is made from: the cell height in pixels, the weight (400 normal, 700 bold),
// italic, and the face name.
struct FontDesc {
  std::int32_t height = 0;
  std::uint32_t weight = 400;
  bool italic = false;
  std::u16string face;
};

// The DrawText format flags the program uses (values as Windows defines them).
namespace text_format {
inline constexpr std::uint32_t kLeft = 0x0;
inline constexpr std::uint32_t kTop = 0x0;
inline constexpr std::uint32_t kCenter = 0x1;
inline constexpr std::uint32_t kRight = 0x2;
inline constexpr std::uint32_t kVCenter = 0x4;
inline constexpr std::uint32_t kBottom = 0x8;
inline constexpr std::uint32_t kWordBreak = 0x10;
inline constexpr std::uint32_t kSingleLine = 0x20;
inline constexpr std::uint32_t kNoClip = 0x100;
}  // namespace text_format

struct TextRect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

class Font {
 public:
  virtual ~Font() = default;

  // Draws the text inside the rectangle with the format flags of DrawText; returns the
  // height of the text drawn, 0 when nothing was drawn.
  virtual int DrawString(std::u16string_view text, const TextRect& rect, std::uint32_t format,
                         Color color) = 0;

  virtual void OnLostDevice() = 0;
  virtual void OnResetDevice() = 0;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace gfx
