// A firefly's glow in three frames (dim, bright, middling), kept as a frame package.
#include <cmath>

#include "picturegen/Sprites.h"

namespace picturegen {

std::vector<SpriteCanvas> DrawFireflyFrames() {
  std::vector<SpriteCanvas> frames;
  for (const float strength : {0.45f, 1.0f, 0.7f}) {
    SpriteCanvas canvas(32, 32);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const float dx = (x + 0.5f - 16) / 16, dy = (y + 0.5f - 16) / 16;
        const float r2 = dx * dx + dy * dy;
        const float glow = (std::exp(-r2 * 40) + std::exp(-r2 * 6) * 0.45f * strength) * strength;
        canvas.Glow(x, y, Rgb8(225, 255, 120), glow * Clamp01((1 - std::sqrt(r2)) * 3));
      }
    }
    frames.push_back(std::move(canvas));
  }
  return frames;
}

}  // namespace picturegen
