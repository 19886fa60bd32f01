// An autumn leaf: a pointed oval in red and orange with a darker middle vein.
#include <algorithm>
#include <cmath>

#include "picturegen/Sprites.h"

namespace picturegen {

SpriteCanvas DrawLeaf() {
  SpriteCanvas canvas(64, 64);
  // The leaf lies along the diagonal from the stem (lower left) to the tip (upper right).
  const float c = std::cos(-0.75f), s = std::sin(-0.75f);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const float dx = x + 0.5f - 32, dy = y + 0.5f - 32;
      const float u = dx * c - dy * s;  // along the leaf, -26 .. 26
      const float v = dx * s + dy * c;  // across
      const float t = Clamp01((u + 26) / 52);
      const float halfWidth = 15 * std::sin(t * 3.14159265f) * (0.8f + 0.2f * t);
      const float blade = std::abs(v) - halfWidth;
      const float shape = std::max(blade, std::abs(u) - 26);
      const float stem = std::max(SegmentDistance(u, v, -31, 0, -24, 0) - 1.2f, 0.0f);
      const float cover = std::max(Coverage(shape), Coverage(stem));
      if (cover <= 0) continue;
      Rgb colour = Mix(Rgb8(200, 50, 20), Rgb8(240, 150, 30), Clamp01(0.5f + v / 30 + t * 0.3f));
      const float vein = std::exp(-v * v * 1.5f) +
                         0.5f * std::exp(-std::pow(std::fmod(u + std::abs(v) + 60, 9.0f) - 4.5f, 2.0f));
      colour = Mix(colour, Rgb8(120, 35, 15), Clamp01(vein * 0.45f));
      canvas.Over(x, y, colour, cover);
    }
  }
  return canvas;
}

}  // namespace picturegen
