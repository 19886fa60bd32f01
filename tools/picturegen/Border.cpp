// The bars beside a fitted picture: a dark gradient with a faint mottle, nothing that draws
// the eye away from the picture.
#include "picturegen/Noise.h"
#include "picturegen/Scenes.h"

namespace picturegen {

void DrawBorder(Canvas& canvas, std::uint32_t seed) {
  const Noise noise(seed);
  for (int y = 0; y < canvas.height(); ++y) {
    const float v = static_cast<float>(y) / canvas.height();
    for (int x = 0; x < canvas.width(); ++x) {
      const float u = static_cast<float>(x) / canvas.width();
      const float mottle = noise.Fbm2(u * 6.0f, v * 6.0f, 5) - 0.5f;
      const Rgb base = Mix(Rgb{0.075f, 0.08f, 0.10f}, Rgb{0.035f, 0.038f, 0.05f}, v);
      canvas.at(x, y) = base * (1 + mottle * 0.35f);
    }
  }
}

}  // namespace picturegen
