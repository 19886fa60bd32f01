// The flame layer's pattern: tongues of flame, orange at their tips to yellow at their roots,
// fully clear at the top edge and brightest along the bottom. It wraps across.
#include <cmath>

#include "picturegen/Sprites.h"

namespace picturegen {

SpriteCanvas DrawFlamePattern() {
  constexpr int kWidth = 128, kHeight = 256;
  constexpr float kPi = 3.14159265f;
  SpriteCanvas canvas(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    const float up = 1.0f - (y + 0.5f) / kHeight;  // 0 at the bottom, 1 at the top
    for (int x = 0; x < kWidth; ++x) {
      const float u = (x + 0.5f) / kWidth;
      // Tongues whose heights vary across; whole periods, so the pattern wraps.
      const float reach =
          0.55f + 0.18f * std::sin(2 * kPi * 3 * u) + 0.12f * std::sin(2 * kPi * 7 * u + 1.3f);
      const float body = 1.0f - SmoothStep(reach * 0.35f, reach, up);
      const float alpha = body * (1.0f - SmoothStep(0.85f, 1.0f, up));
      const Rgb colour = Mix(Rgb8(255, 236, 120), Rgb8(230, 90, 10), Clamp01(up / reach));
      canvas.at(x, y) = {colour, Clamp01(alpha)};
    }
  }
  return canvas;
}

}  // namespace picturegen
