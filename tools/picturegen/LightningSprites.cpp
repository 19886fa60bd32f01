// The lightning's pictures: the core (a hot white line along u, across the middle of v), the
// glow (a soft band across v) and the end cap (a round soft glow). White, so that the bolt's
// colours tint them.
#include <cmath>

#include "picturegen/Sprites.h"

namespace picturegen {
namespace {

// A band across v: full in the middle, falling off as a bell of width `sharpness`.
SpriteCanvas Band(int width, int height, float sharpness) {
  SpriteCanvas canvas(width, height);
  for (int y = 0; y < height; ++y) {
    const float dv = ((y + 0.5f) / height - 0.5f) * 2.0f;  // -1 .. 1 across
    const float alpha = std::exp(-dv * dv * sharpness);
    for (int x = 0; x < width; ++x) canvas.at(x, y) = {Rgb8(255, 255, 255), Clamp01(alpha)};
  }
  return canvas;
}

}  // namespace

SpriteCanvas DrawBoltCore() {
  return Band(64, 32, 9.0f);
}

SpriteCanvas DrawBoltGlow() {
  return Band(64, 64, 3.0f);
}

SpriteCanvas DrawBoltCap() {
  constexpr int kSize = 64;
  SpriteCanvas canvas(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = ((x + 0.5f) / kSize - 0.5f) * 2.0f, dy = ((y + 0.5f) / kSize - 0.5f) * 2.0f;
      const float r2 = dx * dx + dy * dy;
      canvas.at(x, y) = {Rgb8(255, 255, 255),
                         Clamp01(std::exp(-r2 * 3.0f) * (1.0f - SmoothStep(0.8f, 1.0f, r2)))};
    }
  }
  return canvas;
}

}  // namespace picturegen
