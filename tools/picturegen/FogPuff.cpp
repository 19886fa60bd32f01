// A puff of mist: cloudy noise under a soft round falloff, so puffs overlap without edges.
#include <cmath>

#include "picturegen/Noise.h"
#include "picturegen/Sprites.h"

namespace picturegen {

SpriteCanvas DrawFogPuff() {
  SpriteCanvas canvas(256, 256);
  const Noise noise(23);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      const float dx = (x + 0.5f - 128) / 128, dy = (y + 0.5f - 128) / 128;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float falloff = std::pow(Clamp01(1 - r), 1.8f);
      const float cloud = SmoothStep(0.3f, 0.8f, noise.Fbm2(x / 48.0f, y / 48.0f, 5));
      canvas.Over(x, y, Rgb8(228, 232, 240), falloff * (0.35f + 0.65f * cloud) * 0.8f);
    }
  }
  return canvas;
}

}  // namespace picturegen
