// A tileable noise for the explosion's rim: fractal value noise blended across the edges so
// that the picture wraps without a seam. Grey, opaque; 128 x 128.
#include "picturegen/Noise.h"
#include "picturegen/Sprites.h"

namespace picturegen {

SpriteCanvas DrawFireNoise() {
  constexpr int kSize = 128;
  constexpr float kScale = 8.0f / kSize;
  const Noise noise(101);
  SpriteCanvas canvas(kSize, kSize);
  // Each copy shifted back by a whole tile takes over towards the far edge, so the right edge
  // continues the left one and the bottom the top.
  auto sample = [&](float x, float y) { return noise.Fbm2(x * kScale, y * kScale, 4); };
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float fx = static_cast<float>(x) / kSize, fy = static_cast<float>(y) / kSize;
      const float value = sample(x, y) * (1 - fx) * (1 - fy) + sample(x - kSize, y) * fx * (1 - fy) +
                          sample(x, y - kSize) * (1 - fx) * fy + sample(x - kSize, y - kSize) * fx * fy;
      const float v = Clamp01((value - 0.5f) * 1.6f + 0.5f);
      canvas.Over(x, y, Rgb{v, v, v}, 1);
    }
  }
  return canvas;
}

}  // namespace picturegen
