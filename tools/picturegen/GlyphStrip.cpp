// The falling code's glyphs: 32 made-up characters, white strokes on transparency, stacked in
// one strip of 32 x 32 cells (top to bottom).
#include <algorithm>
#include <cstdint>

#include "picturegen/Sprites.h"

namespace picturegen {

SpriteCanvas DrawGlyphStrip() {
  constexpr int kCell = 32, kGlyphs = 32;
  SpriteCanvas canvas(kCell, kCell * kGlyphs);
  std::uint32_t seed = 0x2545F491u;
  auto next = [&seed](int range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(range));
  };
  for (int g = 0; g < kGlyphs; ++g) {
    // Strokes between points of a 4 x 5 lattice inside the cell, with a margin.
    struct Stroke {
      float ax, ay, bx, by;
    } strokes[5];
    const int count = 3 + next(3);
    for (int s = 0; s < count; ++s) {
      const int ax = next(4), ay = next(5);
      int bx = ax, by = ay;
      // Mostly straight strokes, now and then a diagonal, as written characters have.
      switch (next(5)) {
        case 0:
        case 1:
          bx = next(4);
          break;
        case 2:
        case 3:
          by = next(5);
          break;
        default:
          bx = next(4);
          by = next(5);
          break;
      }
      strokes[s] = {7.0f + ax * 6.0f, 5.0f + ay * 5.5f, 7.0f + bx * 6.0f, 5.0f + by * 5.5f};
    }
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        float d = 1e9f;
        for (int s = 0; s < count; ++s) {
          const Stroke& k = strokes[s];
          d = std::min(d, SegmentDistance(x + 0.5f, y + 0.5f, k.ax, k.ay, k.bx, k.by) - 1.6f);
        }
        canvas.Over(x, g * kCell + y, Rgb8(255, 255, 255), Coverage(d));
      }
    }
  }
  return canvas;
}

}  // namespace picturegen
