// A night picture for the flame and storm examples: a deep blue sky with stars and a moon over
// dark rolling hills, the ground darkest along the bottom where the flames will burn.
#include <cmath>

#include "base/CrtRandom.h"
#include "picturegen/Noise.h"
#include "picturegen/Scenes.h"

namespace picturegen {

void DrawNightHills(Canvas& canvas, std::uint32_t seed) {
  const int w = canvas.width(), h = canvas.height();
  const Noise noise(seed);
  const float moonX = 0.72f * w, moonY = 0.2f * h, moonR = 0.045f * h;
  for (int y = 0; y < h; ++y) {
    const float v = (y + 0.5f) / h;
    for (int x = 0; x < w; ++x) {
      const float u = (x + 0.5f) / w;
      Rgb sky = Mix(Rgb8(8, 12, 40), Rgb8(40, 55, 105), SmoothStep(0.0f, 0.7f, v));
      const float dm = std::hypot(x - moonX, y - moonY);
      sky = sky + Rgb8(90, 95, 120) * std::exp(-dm / (moonR * 3.0f)) * 0.5f;
      if (dm < moonR) sky = Mix(sky, Rgb8(235, 232, 210), SmoothStep(moonR, moonR - 1.5f, dm));
      const float far = 0.55f + 0.08f * noise.Fbm1(u * 3.0f, 4);
      const float near = 0.68f + 0.1f * noise.Fbm1(u * 2.0f + 17.0f, 5);
      Rgb colour = sky;
      if (v > far) colour = Mix(Rgb8(18, 22, 40), Rgb8(12, 14, 26), SmoothStep(far, 1.0f, v));
      if (v > near) colour = Mix(Rgb8(10, 12, 18), Rgb8(4, 4, 6), SmoothStep(near, 1.0f, v));
      canvas.at(x, y) = colour;
    }
  }
  base::CrtRandom random(seed);
  const auto unit = [&random] { return static_cast<float>(random.Next()) / base::kRandMax; };
  for (int star = 0; star < 260; ++star) {
    const int x = static_cast<int>(unit() * (w - 1));
    const int y = static_cast<int>(unit() * 0.5f * h);
    const float bright = 0.4f + 0.6f * unit();
    Rgb& pixel = canvas.at(x, y);
    if (pixel.b < 0.35f) pixel = Mix(pixel, Rgb8(240, 240, 255), bright);
  }
}

}  // namespace picturegen
