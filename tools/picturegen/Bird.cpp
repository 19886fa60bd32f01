// A bird in flight seen from the side, a dark silhouette against the sky, four frames of one
// wing beat: up, level, down, level.
#include <algorithm>
#include <cmath>

#include "picturegen/Sprites.h"

namespace picturegen {

namespace {

struct Wing {
  float elbowX, elbowY, tipX, tipY;
};

SpriteCanvas BirdFrame(int frame) {
  static const Wing kWings[4] = {
      {-9, -9, -20, -22}, {-10, -2, -24, -4}, {-9, 5, -18, 16}, {-10, -2, -24, -4}};
  const Wing& w = kWings[frame];
  SpriteCanvas canvas(64, 64);
  const float cx = 30, cy = 34;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float body = EllipseDistance(px, py, cx, cy, 12, 3.6f);
      const float head = std::hypot(px - (cx + 12), py - (cy - 2.5f)) - 3.2f;
      const float beak = SegmentDistance(px, py, cx + 14, cy - 2.5f, cx + 19, cy - 1.5f) - 0.9f;
      const float tail = SegmentDistance(px, py, cx - 10, cy, cx - 18, cy + 1.5f) - 1.8f;
      // Each wing: a thick inner part and a thinner outer part, seen at a slight angle (the
      // far wing a little shorter).
      float wings = 1e3f;
      for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? 1.0f : 0.7f;
        const float ox = cx + (side == 0 ? 2.0f : 5.0f);
        const float ex = ox + w.elbowX * s * 0.4f + (side == 0 ? -1.0f : 1.5f), ey = cy + w.elbowY * s;
        const float tx = ox + w.tipX * s * 0.45f + (side == 0 ? -2.0f : 3.0f), ty = cy + w.tipY * s;
        wings = std::min(wings, SegmentDistance(px, py, ox, cy, ex, ey) - 2.6f);
        wings = std::min(wings, SegmentDistance(px, py, ex, ey, tx, ty) - 1.4f);
      }
      const float shape = std::min({body, head, beak, tail, wings});
      const float cover = Coverage(shape);
      if (cover > 0) canvas.Over(x, y, Rgb8(28, 24, 30), cover);
    }
  }
  return canvas;
}

}  // namespace

SpriteCanvas DrawBirdStrip() {
  SpriteCanvas strip(256, 64);
  for (int frame = 0; frame < 4; ++frame) strip.PutFrame(BirdFrame(frame), frame);
  return strip;
}

}  // namespace picturegen
