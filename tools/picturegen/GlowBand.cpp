// The glow shape of a discharge: two soft white bands stacked like the bolt's two variants, so
// that the mask pass, which uses the bolt's texture coordinates, finds a band in either half.
#include <cmath>

#include "picturegen/Sprites.h"

namespace picturegen {

SpriteCanvas DrawGlowBand() {
  constexpr int kWidth = 64, kHeight = 64, kHalf = kHeight / 2;
  SpriteCanvas canvas(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    const float centre = (y < kHalf ? 0 : kHalf) + kHalf * 0.5f;
    const float dy = (y + 0.5f - centre) / (kHalf * 0.3f);
    for (int x = 0; x < kWidth; ++x) {
      const float u = (x + 0.5f) / kWidth;
      const float ends = Clamp01(std::fmin(u, 1 - u) / 0.2f);
      canvas.Over(x, y, Rgb8(255, 255, 255), std::exp(-dy * dy) * ends);
    }
  }
  return canvas;
}

}  // namespace picturegen
