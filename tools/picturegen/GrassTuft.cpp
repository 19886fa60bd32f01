// A tuft of grass: curved blades rising from the middle of the bottom edge.
#include <algorithm>
#include <cmath>

#include "base/CrtRandom.h"
#include "picturegen/Sprites.h"

namespace picturegen {

SpriteCanvas DrawGrassTuft() {
  SpriteCanvas canvas(64, 128);
  base::CrtRandom random(17);
  const auto unit = [&random] { return static_cast<float>(random.Next()) / base::kRandMax; };
  for (int blade = 0; blade < 11; ++blade) {
    const float baseX = 22 + unit() * 20;
    const float lean = (unit() * 2 - 1) * 24;
    const float height = 70 + unit() * 54;
    const float width = 2.0f + unit() * 1.6f;
    const Rgb dark = Mix(Rgb8(40, 80, 20), Rgb8(70, 100, 25), unit());
    const Rgb light = Mix(Rgb8(140, 190, 60), Rgb8(200, 200, 90), unit());
    // A quadratic curve from the base, bending over toward its tip, narrowing to the tip.
    const auto pointX = [&](float t) { return baseX + lean * t * t; };
    const auto pointY = [&](float t) { return 128 - height * t; };
    constexpr int kSteps = 24;
    for (int y = 0; y < 128; ++y) {
      for (int x = 0; x < 64; ++x) {
        float best = 1e9f, along = 0;
        for (int i = 0; i < kSteps; ++i) {
          const float t0 = static_cast<float>(i) / kSteps, t1 = static_cast<float>(i + 1) / kSteps;
          const float d =
              SegmentDistance(x + 0.5f, y + 0.5f, pointX(t0), pointY(t0), pointX(t1), pointY(t1)) -
              width * (1 - t0 * 0.85f);
          if (d < best) best = d, along = t0;
        }
        const float cover = Coverage(best);
        if (cover > 0) canvas.Over(x, y, Mix(dark, light, along), cover);
      }
    }
  }
  return canvas;
}

}  // namespace picturegen
