// The glass ball's decorations, each for a disc that fills its square: a gloss, a rim shading,
// and the stand the ball rests on.
#include <algorithm>
#include <cmath>

#include "picturegen/Sprites.h"

namespace picturegen {

SpriteCanvas DrawBallGloss() {
  constexpr int kSize = 256;
  SpriteCanvas canvas(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = (x + 0.5f - 128) / 128, dy = (y + 0.5f - 128) / 128;
      const float inside = Clamp01((1 - std::sqrt(dx * dx + dy * dy)) * 40);
      // A soft window reflection up and to the left, and a faint crescent at the bottom right.
      const float hx = (dx + 0.35f) / 0.42f, hy = (dy + 0.45f) / 0.26f;
      const float highlight = std::exp(-(hx * hx + hy * hy) * 2.2f) * 0.85f;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float crescent = std::exp(-std::pow((r - 0.86f) / 0.05f, 2.0f)) * Clamp01(dx + dy) * 0.35f;
      canvas.Over(x, y, Rgb8(255, 255, 255), std::min(1.0f, highlight + crescent) * inside);
    }
  }
  return canvas;
}

SpriteCanvas DrawBallRim() {
  constexpr int kSize = 256;
  SpriteCanvas canvas(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = (x + 0.5f - 128) / 128, dy = (y + 0.5f - 128) / 128;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float inside = Clamp01((1 - r) * 40);
      // Darker towards the edge, where the glass is seen at a slant.
      const float shade = std::pow(Clamp01((r - 0.55f) / 0.45f), 2.5f) * 0.7f;
      canvas.Over(x, y, Rgb8(10, 25, 35), shade * inside);
    }
  }
  return canvas;
}

SpriteCanvas DrawBallStand() {
  constexpr int kWidth = 256, kHeight = 102;
  SpriteCanvas canvas(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const float u = (x + 0.5f) / kWidth * 2 - 1;  // -1 .. 1 across
      const float v = (y + 0.5f) / kHeight;         // 0 top .. 1 bottom
      // The top is cupped to hold the ball; the sides flare out towards the foot.
      const float top = 0.04f + 0.26f * std::sqrt(std::max(0.0f, 1 - u * u * 1.6f));
      const float halfWidth = 0.62f + 0.34f * v * v;
      const float d =
          std::max({(top - v) * kHeight, (std::abs(u) - halfWidth) * kWidth / 2, (v - 0.97f) * kHeight});
      const float light = 0.55f + 0.35f * (1 - std::abs(u + 0.3f)) - 0.25f * v;
      const float band = std::abs(v - 0.78f) < 0.04f ? 0.7f : 1.0f;
      const int shade = static_cast<int>(std::clamp(light * band, 0.0f, 1.0f) * 255);
      canvas.Over(x, y, Rgb8(shade * 3 / 5, shade * 2 / 5, shade / 4), Coverage(d));
    }
  }
  return canvas;
}

}  // namespace picturegen
