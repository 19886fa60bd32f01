// A flower on its stem: six petals round a yellow heart, the stem reaching the bottom edge,
// where the flower pivots when it sways.
#include <algorithm>
#include <cmath>

#include "picturegen/Sprites.h"

namespace picturegen {

SpriteCanvas DrawFlower() {
  SpriteCanvas canvas(64, 128);
  const float cx = 32, cy = 30;
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 64; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      // Stem with a slight curve, and one leaf on it.
      const float stemX = cx + 3 * std::sin((py - cy) / 98 * 3.14159265f);
      const float stem = std::max(std::abs(px - stemX) - 1.6f, cy - py);
      const float leaf = EllipseDistance((px - 42) * 0.8f + (py - 86) * 0.6f,
                                         (py - 86) * 0.8f - (px - 42) * 0.6f, 0, 0, 10, 3.5f);
      const float green = std::min(stem, leaf);
      if (Coverage(green) > 0)
        canvas.Over(x, y, Mix(Rgb8(50, 110, 40), Rgb8(90, 150, 50), py / 128), Coverage(green));
      // Petals: an ellipse per petal along its own direction.
      for (int k = 0; k < 6; ++k) {
        const float a = k * 3.14159265f / 3 + 0.3f;
        const float ca = std::cos(a), sa = std::sin(a);
        const float dx = px - cx, dy = py - cy;
        const float along = dx * ca + dy * sa, across = -dx * sa + dy * ca;
        const float petal = EllipseDistance(along, across, 13, 0, 12, 6.5f);
        const float cover = Coverage(petal);
        if (cover > 0) {
          const Rgb colour = Mix(Rgb8(250, 200, 225), Rgb8(215, 70, 140), Clamp01(along / 24));
          canvas.Over(x, y, colour, cover);
        }
      }
      const float heart = std::hypot(px - cx, py - cy) - 6;
      if (Coverage(heart) > 0)
        canvas.Over(x, y, Mix(Rgb8(255, 220, 60), Rgb8(220, 140, 20), Clamp01((py - cy + 6) / 12)),
                    Coverage(heart));
    }
  }
  return canvas;
}

}  // namespace picturegen
