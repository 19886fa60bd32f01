// The explosion's colour ramp along u: smoke-dark red when cold (u = 0), through orange and
// yellow, to white when hot (u = 1). Opaque; 256 x 4.
#include <iterator>

#include "picturegen/Sprites.h"

namespace picturegen {

SpriteCanvas DrawFireRamp() {
  constexpr int kWidth = 256, kHeight = 4;
  const Rgb stops[] = {Rgb8(40, 8, 4), Rgb8(150, 30, 5), Rgb8(240, 110, 20), Rgb8(255, 210, 80),
                       Rgb8(255, 250, 235)};
  constexpr int kLast = static_cast<int>(std::size(stops)) - 1;
  SpriteCanvas canvas(kWidth, kHeight);
  for (int x = 0; x < kWidth; ++x) {
    const float t = static_cast<float>(x) / (kWidth - 1) * kLast;
    const int i = t >= kLast ? kLast - 1 : static_cast<int>(t);
    const Rgb colour = Mix(stops[i], stops[i + 1], t - static_cast<float>(i));
    for (int y = 0; y < kHeight; ++y) canvas.Over(x, y, colour, 1);
  }
  return canvas;
}

}  // namespace picturegen
