// Alpha fix and copy of the captured icons.
#include "desktop/icons/CapturePixels.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace desktop {
namespace {

// The alpha byte of a pixel read as a little-endian 32-bit value from blue, green, red, alpha
// bytes.
constexpr std::uint32_t kAlphaMask = 0xFF000000u;

std::uint32_t FixPixel(std::uint32_t pixel) {
  // Branch-free: a pixel no greater than 0x00FFFFFF has alpha 0, and each comparison yields 0 or
  // 1. So 0x00336699 gives 1 and becomes 0xFF336699, while the key 0x00010101 and any pixel that
  // already has alpha give 0 and stay as they are.
  const std::uint32_t drawnByGdi = (pixel <= 0x00FFFFFFu) & (pixel != kKeyColor);
  return pixel | (drawnByGdi * kAlphaMask);
}

// Four pixels at a time where the compiler targets SSE2 (every x86-64 does).
void FixRow(const std::uint8_t* source, std::uint8_t* destination, int fixedColumns) {
  // Shared by both loops, so the scalar loop finishes the columns the four-wide loop left. With 10
  // fixed columns, SSE2 does 0 to 7 and the scalar loop does 8 and 9.
  int x = 0;
#if defined(__SSE2__)
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(kAlphaMask));
  const __m128i key = _mm_set1_epi32(static_cast<int>(kKeyColor));
  const __m128i zero = _mm_setzero_si128();
  for (; x + 4 <= fixedColumns; x += 4) {
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 4 * x));
    // A lane is all ones where that pixel's alpha byte is zero.
    const __m128i alphaZero = _mm_cmpeq_epi32(_mm_and_si128(pixels, alpha), zero);
    const __m128i isKey = _mm_cmpeq_epi32(pixels, key);
    // Lanes with alpha zero that are not the key keep only the alpha mask, and every other lane
    // gives zero. This matches FixPixel lane by lane.
    const __m128i opaque = _mm_and_si128(_mm_andnot_si128(isKey, alphaZero), alpha);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + 4 * x), _mm_or_si128(pixels, opaque));
  }
#endif
  for (; x < fixedColumns; ++x) {
    // The rows are copied through memcpy because source and destination need not be 4-byte
    // aligned.
    std::uint32_t pixel;
    std::memcpy(&pixel, source + 4 * x, 4);
    pixel = FixPixel(pixel);
    std::memcpy(destination + 4 * x, &pixel, 4);
  }
}

}  // namespace

void FixAlphaAndCopy(const CaptureBitmap& capture, const IconRect& bounds, int copyWidth, int copyHeight,
                     std::uint8_t* destination, std::size_t pitch) {
  // The copy is clamped to the capture, so no row is read past its width or below its last row.
  const int width = std::clamp(copyWidth, 0, capture.width);
  const int height = std::clamp(copyHeight, 0, capture.height);
  const std::size_t sourcePitch = static_cast<std::size_t>(capture.width) * 4;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  // A label above the top edge gives a negative top; right may lie past the bitmap.
  const int firstFixed = std::max(bounds.top, 0);
  const int lastFixed = std::min(bounds.bottom, capture.height - 1);
  // Right is inclusive, hence the +1. Right 99 on a 64-wide copy fixes 64 columns; a negative
  // right fixes none.
  const int fixedColumns = std::clamp(bounds.right + 1, 0, width);
  for (int y = 0; y < height; ++y) {
    // The bitmap is bottom-up, so picture row y is memory row height - 1 - y.
    const std::uint8_t* source =
        capture.bits + static_cast<std::size_t>(capture.height - 1 - y) * sourcePitch;
    std::uint8_t* row = destination + static_cast<std::size_t>(y) * pitch;
    if (y < firstFixed || y > lastFixed) {
      std::memcpy(row, source, rowBytes);
      continue;
    }
    FixRow(source, row, fixedColumns);
    const std::size_t fixedBytes = static_cast<std::size_t>(fixedColumns) * 4;
    // The columns past the fixed part are copied unchanged. fixedColumns is at most width, so this
    // size never goes negative.
    std::memcpy(row + fixedBytes, source + fixedBytes, rowBytes - fixedBytes);
  }
}

bool UploadCapture(const CaptureBitmap& capture, const IconRect& bounds, gfx::Texture& texture) {
  // The level's size limits the copy together with the capture's size, since FixAlphaAndCopy
  // clamps to both.
  const gfx::SurfaceDesc level = texture.LevelDesc(0);
  gfx::TextureLock lock(texture, 0, gfx::LockBit::Discard);
  // Returns without writing anything to the texture.
  if (!lock) return false;
  FixAlphaAndCopy(capture, bounds, static_cast<int>(level.width), static_cast<int>(level.height),
                  static_cast<std::uint8_t*>(lock.rect().bits), lock.rect().pitch);
  return true;
}

}  // namespace desktop
