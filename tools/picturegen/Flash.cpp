// A lightning flash: a forked bolt with a white core and a violet glow around it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/CrtRandom.h"
#include "picturegen/Sprites.h"

namespace picturegen {

namespace {

struct Point {
  float x, y;
};

// A jagged path from `from` in steps of about `stepY` downward.
std::vector<Point> Zigzag(base::CrtRandom& random, Point from, float length, float stepY, float drift) {
  // The path starts at `from` and gains one point per `stepY` until `length`. For the trunk, 250 /
  // 14 allows steps at y = 14 … 238, giving 18 points, so the fork starts `trunk[5]` and
  // `trunk[9]` exist.
  std::vector<Point> path{from};
  for (float y = stepY; y <= length; y += stepY) {
    const float r = static_cast<float>(random.Next()) / base::kRandMax * 2 - 1;
    // Each point's x wanders from the previous x by up to 0.8 · `stepY`, plus a steady `drift`.
    // Its y is measured from `from.y`, so the vertical spacing never accumulates error.
    path.push_back({path.back().x + r * stepY * 0.8f + drift, from.y + y});
  }
  return path;
}

float PathDistance(const std::vector<Point>& path, float px, float py) {
  // A path with fewer than two points has no segments, so it keeps this huge distance and draws
  // nothing.
  float d = 1e9f;
  for (std::size_t i = 1; i < path.size(); ++i) {
    d = std::min(d, SegmentDistance(px, py, path[i - 1].x, path[i - 1].y, path[i].x, path[i].y));
  }
  return d;
}

}  // namespace

SpriteCanvas DrawFlash() {
  SpriteCanvas canvas(128, 256);
  // The fixed seed makes the bolt the same on every run. The three `Zigzag` calls draw from this
  // one stream in order, so reordering them changes all three shapes.
  base::CrtRandom random(41);
  const std::vector<Point> trunk = Zigzag(random, {60, 0}, 250, 14, 0.3f);
  const std::vector<Point> fork1 = Zigzag(random, trunk[5], 110, 10, 2.2f);
  const std::vector<Point> fork2 = Zigzag(random, trunk[9], 80, 9, -2.5f);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 128; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float dTrunk = PathDistance(trunk, px, py);
      const float dFork = std::min(PathDistance(fork1, px, py), PathDistance(fork2, px, py));
      // The glow fades from full at the top to half at the bottom edge.
      const float fade = 1 - 0.5f * Clamp01(py / 256);
      const float glow = (std::exp(-dTrunk / 7) + 0.6f * std::exp(-dFork / 5)) * 0.55f * fade;
      canvas.Glow(x, y, Rgb8(170, 150, 255), glow);
      // The core is drawn after the glow so the white sits on top. Forks get a thinner half-width
      // (0.6 against 1.2) and 80% strength.
      const float core = std::max(Coverage(dTrunk - 1.2f), 0.8f * Coverage(dFork - 0.6f));
      canvas.Glow(x, y, Rgb8(255, 255, 255), core);
    }
  }
  return canvas;
}

}  // namespace picturegen
