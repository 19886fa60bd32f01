// Reeds for the plant generator: slender stalks and leaves rising from the bottom edge, a few
// with a brown seed head, dark green against the sky.
#include <cmath>

#include "base/CrtRandom.h"
#include "picturegen/Sprites.h"

namespace picturegen {

SpriteCanvas DrawReeds() {
  constexpr int kSize = 256;
  SpriteCanvas canvas(kSize, kSize);
  base::CrtRandom random(152);
  const auto unit = [&random] { return static_cast<float>(random.Next()) / base::kRandMax; };
  for (int stalk = 0; stalk < 16; ++stalk) {
    const float baseX = 24 + unit() * 208;
    const float lean = (unit() * 2 - 1) * 40;
    const float height = 120 + unit() * 128;
    const float width = 1.6f + unit() * 1.8f;
    const bool head = unit() < 0.4f;
    const Rgb dark = Mix(Rgb8(25, 55, 20), Rgb8(45, 75, 25), unit());
    const Rgb light = Mix(Rgb8(110, 150, 50), Rgb8(150, 160, 70), unit());
    const auto pointX = [&](float t) { return baseX + lean * t * t; };
    const auto pointY = [&](float t) { return kSize - height * t; };
    constexpr int kSteps = 16;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        float best = 1e9f, along = 0;
        for (int i = 0; i < kSteps; ++i) {
          const float t0 = static_cast<float>(i) / kSteps, t1 = static_cast<float>(i + 1) / kSteps;
          const float d =
              SegmentDistance(x + 0.5f, y + 0.5f, pointX(t0), pointY(t0), pointX(t1), pointY(t1)) -
              width * (1 - t0 * 0.8f);
          if (d < best) best = d, along = t0;
        }
        const float cover = Coverage(best);
        if (cover > 0) canvas.Over(x, y, Mix(dark, light, along), cover);
        if (head) {
          // A cattail's seed head just below the tip.
          const float d = EllipseDistance(x + 0.5f, y + 0.5f, pointX(0.82f), pointY(0.82f), width + 2.5f, 14);
          const float headCover = Coverage(d);
          if (headCover > 0) canvas.Over(x, y, Rgb8(95, 60, 30), headCover);
        }
      }
    }
  }
  return canvas;
}

}  // namespace picturegen
