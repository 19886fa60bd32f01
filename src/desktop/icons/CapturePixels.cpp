// Alpha fix and copy of the captured icons.
#include "desktop/icons/CapturePixels.h"

#include <algorithm>
#include <cstring>

namespace desktop {
namespace {

constexpr std::uint32_t kAlphaMask = 0xFF000000u;

void FixRow(const std::uint8_t* source, std::uint8_t* destination, int fixedColumns) {
  for (int x = 0; x < fixedColumns; ++x) {
    std::uint32_t pixel;
    std::memcpy(&pixel, source + 4 * x, 4);
    if ((pixel & kAlphaMask) == 0 && pixel != kKeyColor) pixel |= kAlphaMask;
    std::memcpy(destination + 4 * x, &pixel, 4);
  }
}

}  // namespace

void FixAlphaAndCopy(const CaptureBitmap& capture, const IconRect& bounds, int copyWidth, int copyHeight,
                     std::uint8_t* destination, std::size_t pitch) {
  const int width = std::clamp(copyWidth, 0, capture.width);
  const int height = std::clamp(copyHeight, 0, capture.height);
  const std::size_t sourcePitch = static_cast<std::size_t>(capture.width) * 4;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  // A label above the top edge gives a negative top; right may lie past the bitmap.
  const int firstFixed = std::max(bounds.top, 0);
  const int lastFixed = std::min(bounds.bottom, capture.height - 1);
  const int fixedColumns = std::clamp(bounds.right + 1, 0, width);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* source =
        capture.bits + static_cast<std::size_t>(capture.height - 1 - y) * sourcePitch;
    std::uint8_t* row = destination + static_cast<std::size_t>(y) * pitch;
    if (y < firstFixed || y > lastFixed) {
      std::memcpy(row, source, rowBytes);
      continue;
    }
    FixRow(source, row, fixedColumns);
    const std::size_t fixedBytes = static_cast<std::size_t>(fixedColumns) * 4;
    std::memcpy(row + fixedBytes, source + fixedBytes, rowBytes - fixedBytes);
  }
}

bool UploadCapture(const CaptureBitmap& capture, const IconRect& bounds, gfx::Texture& texture) {
  const gfx::SurfaceDesc level = texture.LevelDesc(0);
  gfx::TextureLock lock(texture, 0, gfx::LockBit::Discard);
  if (!lock) return false;
  FixAlphaAndCopy(capture, bounds, static_cast<int>(level.width), static_cast<int>(level.height),
                  static_cast<std::uint8_t*>(lock.rect().bits), lock.rect().pitch);
  return true;
}

}  // namespace desktop
