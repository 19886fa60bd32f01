// A small golden fish seen from the side, four frames of one tail beat.
#include <cmath>

#include "picturegen/Sprites.h"

namespace picturegen {

namespace {

SpriteCanvas FishFrame(int frame) {
  SpriteCanvas canvas(64, 32);
  const float beat = std::sin(frame * 3.14159265f / 2);  // 0, 1, 0, -1
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      // The body bends more toward the tail (left).
      const float bend = beat * 3.0f * Clamp01((34 - px) / 30);
      const float by = py - bend;
      const float body = EllipseDistance(px, by, 36, 16, 21, 8.5f);
      // Tail fin: a fan left of the body.
      const float tailY = by - 16;
      const float tailX = 16 - px;
      const float tail = std::max(tailX - 12, std::abs(tailY) - (2 + tailX * 0.75f));
      const float tailCut = (tailX > -1) ? tail : 1e3f;
      const float shape = std::min(body, std::max(tailCut, -tailX - 1));
      const float cover = Coverage(shape);
      if (cover <= 0) continue;
      // Dark back, gold flank, pale belly.
      const float v = Clamp01((by - 7.5f) / 17);
      Rgb colour = v < 0.5f ? Mix(Rgb8(140, 60, 10), Rgb8(245, 160, 40), v * 2)
                            : Mix(Rgb8(245, 160, 40), Rgb8(255, 230, 170), (v - 0.5f) * 2);
      if (px < 17) colour = Mix(colour, Rgb8(230, 110, 30), 0.5f);
      canvas.Over(x, y, colour, cover);
    }
  }
  // The eye, near the head on the right.
  for (int y = 11; y < 17; ++y) {
    for (int x = 45; x < 52; ++x) {
      const float d = std::hypot(x + 0.5f - 48.5f, y + 0.5f - 14) - 1.6f;
      canvas.Over(x, y, Rgb8(20, 15, 10), Coverage(d));
    }
  }
  return canvas;
}

}  // namespace

SpriteCanvas DrawFishStrip() {
  SpriteCanvas strip(256, 32);
  for (int frame = 0; frame < 4; ++frame) strip.PutFrame(FishFrame(frame), frame);
  return strip;
}

}  // namespace picturegen
