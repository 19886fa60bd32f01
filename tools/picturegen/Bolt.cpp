// Discharge bolts: two variants stacked in the two halves of the height, each a thin white core
// with a faint blue edge on transparency. The middle three fifths of u join end to end (the
// core crosses the half's centre line at u = 0.2 and 0.8); the outer fifths are the end caps,
// where the bolt tapers to nothing.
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

// A jagged line across the width that meets the centre line at both fifths.
std::vector<Point> Jagged(base::CrtRandom& random, int width, float centre, float amplitude) {
  std::vector<Point> path;
  const int steps = 16;
  for (int i = 0; i <= steps; ++i) {
    const float x = 0.2f * width + 0.6f * width * static_cast<float>(i) / steps;
    const float r = static_cast<float>(random.Next()) / base::kRandMax * 2 - 1;
    const bool end = i == 0 || i == steps;
    path.push_back({x, centre + (end ? 0 : r * amplitude)});
  }
  path.insert(path.begin(), Point{0, centre});
  path.push_back({static_cast<float>(width), centre});
  return path;
}

float PathDistance(const std::vector<Point>& path, float px, float py) {
  float d = 1e9f;
  for (std::size_t i = 1; i < path.size(); ++i) {
    d = std::min(d, SegmentDistance(px, py, path[i - 1].x, path[i - 1].y, path[i].x, path[i].y));
  }
  return d;
}

// 1 in the middle, falling to 0 at the picture's ends across the outer fifths.
float Taper(float u) {
  return Clamp01(std::min(u, 1 - u) / 0.2f);
}

}  // namespace

SpriteCanvas DrawBolt(bool forked) {
  constexpr int kWidth = 256, kHeight = 64, kHalf = kHeight / 2;
  SpriteCanvas canvas(kWidth, kHeight);
  base::CrtRandom random(forked ? 98 : 95);
  for (int half = 0; half < 2; ++half) {
    const float centre = half * kHalf + kHalf * 0.5f;
    const std::vector<Point> core = Jagged(random, kWidth, centre, 5);
    std::vector<Point> branch;
    if (forked) {
      const Point from = core[5 + half * 4];
      branch = {from,
                {from.x + 18, from.y + (half == 0 ? 7.0f : -7.0f)},
                {from.x + 34, from.y + (half == 0 ? 4.0f : -4.0f)}};
    }
    for (int y = half * kHalf; y < (half + 1) * kHalf; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        const float taper = Taper(px / kWidth);
        float d = PathDistance(core, px, py);
        if (!branch.empty()) d = std::min(d, PathDistance(branch, px, py) + 0.4f);
        canvas.Glow(x, y, Rgb8(140, 180, 255), std::exp(-d / 2.5f) * 0.5f * taper);
        canvas.Glow(x, y, Rgb8(255, 255, 255), Coverage(d - 1.0f * taper) * taper);
      }
    }
  }
  return canvas;
}

}  // namespace picturegen
