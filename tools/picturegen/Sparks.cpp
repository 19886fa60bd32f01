// Electric sparks: jagged bluish arcs from the centre, different in each of four frames.
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/CrtRandom.h"
#include "picturegen/Sprites.h"

namespace picturegen {

namespace {

// Draws one 64 × 64 frame from the shared generator, so each call gives different arcs, while the
// fixed seed in DrawSparksStrip repeats the same four frames.
SpriteCanvas SparksFrame(base::CrtRandom& random) {
  const auto unit = [&random] { return static_cast<float>(random.Next()) / base::kRandMax; };
  struct Segment {
    float ax, ay, bx, by;
  };
  std::vector<Segment> segments;
  // Five arcs from the centre; each is a random walk of 4-pixel steps turning up to ±0.9 rad per
  // step, 4 to 7 steps for a length of 14 to 28.
  for (int arc = 0; arc < 5; ++arc) {
    float angle = unit() * 6.2831853f, x = 32, y = 32;
    const float length = 14 + unit() * 14;
    for (float travelled = 0; travelled < length; travelled += 4) {
      angle += (unit() * 2 - 1) * 0.9f;
      const float nx = x + 4 * std::cos(angle), ny = y + 4 * std::sin(angle);
      segments.push_back({x, y, nx, ny});
      x = nx, y = ny;
    }
  }
  SpriteCanvas canvas(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      float d = 1e9f;
      // Distance to the nearest segment of all arcs.
      for (const Segment& s : segments) d = std::min(d, SegmentDistance(px, py, s.ax, s.ay, s.bx, s.by));
      const float centre = std::exp(-(std::pow(px - 32, 2.0f) + std::pow(py - 32, 2.0f)) / 40);
      // A bluish glow fading with distance, plus a bloom at the centre, then a thin white core
      // about 1.2 pixels wide.
      canvas.Glow(x, y, Rgb8(120, 160, 255), std::exp(-d / 2.5f) * 0.6f + centre * 0.5f);
      canvas.Glow(x, y, Rgb8(240, 245, 255), Coverage(d - 0.6f));
    }
  }
  return canvas;
}

}  // namespace

SpriteCanvas DrawSparksStrip() {
  SpriteCanvas strip(256, 64);
  base::CrtRandom random(5);
  // Frames sit side by side, 64 pixels each, filling the 256-wide strip.
  for (int frame = 0; frame < 4; ++frame) strip.PutFrame(SparksFrame(random), frame);
  return strip;
}

}  // namespace picturegen
