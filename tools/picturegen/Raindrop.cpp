// A raindrop in motion: a thin streak, faint at its tail (top) and brightest at its head.
#include <cmath>

#include "picturegen/Sprites.h"

namespace picturegen {

SpriteCanvas DrawRaindrop() {
  SpriteCanvas canvas(16, 64);
  for (int y = 0; y < 64; ++y) {
    const float v = (y + 0.5f) / 64;
    const float along = std::pow(v, 1.5f) * SmoothStep(1.0f, 0.9f, v);
    for (int x = 0; x < 16; ++x) {
      const float u = (x + 0.5f - 8) / 8;
      const float across = std::exp(-u * u * 14);
      canvas.Over(x, y, Rgb8(215, 228, 245), across * along * 0.9f);
    }
  }
  return canvas;
}

}  // namespace picturegen
