// A friendly ghost: a pale sheet with a round head, a wavy hem and two dark eyes.
#include <algorithm>
#include <cmath>

#include "picturegen/Sprites.h"

namespace picturegen {

SpriteCanvas DrawGhost() {
  SpriteCanvas canvas(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float head = std::hypot(px - 32, py - 24) - 18;
      // The sheet below the head, with a hem that waves three times.
      const float hem = 56 + 3.5f * std::sin((px - 14) / 36 * 3 * 6.2831853f);
      const float sheet = std::max({std::abs(px - 32) - 18, 24 - py, py - hem});
      const float shape = std::min(head, sheet);
      const float cover = Coverage(shape);
      if (cover <= 0) continue;
      // Brighter in the middle, thinner toward the hem.
      const float fade = 1 - 0.45f * Clamp01((py - 36) / 22);
      const Rgb colour = Mix(Rgb8(255, 255, 255), Rgb8(200, 215, 240), Clamp01(std::abs(px - 32) / 20));
      canvas.Over(x, y, colour, cover * 0.92f * fade);
    }
  }
  for (const float ex : {25.0f, 39.0f}) {
    for (int y = 16; y < 32; ++y) {
      for (int x = 18; x < 46; ++x) {
        canvas.Over(x, y, Rgb8(25, 25, 40), Coverage(EllipseDistance(x + 0.5f, y + 0.5f, ex, 24, 3, 4.5f)));
      }
    }
  }
  return canvas;
}

}  // namespace picturegen
