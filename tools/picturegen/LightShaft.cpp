// A shaft of sunlight: soft across, brightest at the top and fading out downward.
#include <cmath>

#include "picturegen/Sprites.h"

namespace picturegen {

SpriteCanvas DrawLightShaft() {
  SpriteCanvas canvas(32, 256);
  for (int y = 0; y < 256; ++y) {
    const float v = (y + 0.5f) / 256;
    // Rises over the first tenth, then falls away smoothly.
    const float along = SmoothStep(0.0f, 0.1f, v) * std::pow(1 - v, 1.6f);
    for (int x = 0; x < 32; ++x) {
      const float u = (x + 0.5f) / 32 * 2 - 1;
      const float across = std::exp(-u * u * 4.5f) * (1 - u * u);
      canvas.Over(x, y, Rgb8(255, 242, 205), across * along * 0.85f);
    }
  }
  return canvas;
}

}  // namespace picturegen
