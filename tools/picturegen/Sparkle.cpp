// A glint of sunlight on water: a bright core, a soft halo and four thin rays.
#include <cmath>

#include "picturegen/Sprites.h"

namespace picturegen {

SpriteCanvas DrawSparkle() {
  SpriteCanvas canvas(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const float dx = (x + 0.5f - 32) / 32, dy = (y + 0.5f - 32) / 32;
      const float r2 = dx * dx + dy * dy;
      const float core = std::exp(-r2 * 60);
      const float halo = std::exp(-r2 * 9) * 0.35f;
      const float rays =
          std::exp(-std::abs(dx) * 5 - dy * dy * 900) + std::exp(-std::abs(dy) * 5 - dx * dx * 900);
      const float edge = Clamp01((1 - std::sqrt(r2)) * 4);
      canvas.Glow(x, y, Rgb8(255, 250, 225), (core + halo + rays * 0.8f) * edge);
    }
  }
  return canvas;
}

}  // namespace picturegen
