// A font that draws text into the current render target.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "gfx/Device.h"

namespace gfx {

struct TextRect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

class Font {
 public:
  virtual ~Font() = default;

  // Draws the text inside the rectangle with the format flags of DrawText; returns the
  // height of the text drawn, 0 when nothing was drawn.
  virtual int DrawText(std::u16string_view text, const TextRect& rect, std::uint32_t format, Color color) = 0;

  virtual void OnLostDevice() = 0;
  virtual void OnResetDevice() = 0;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace gfx
