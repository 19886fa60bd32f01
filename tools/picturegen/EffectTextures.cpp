// Tileable noise on a lattice that wraps at its period, and the pictures drawn from it.
#include "picturegen/EffectTextures.h"

#include <cmath>
#include <cstdint>

namespace picturegen {
namespace {

// 6t⁵ - 15t⁴ + 10t³ runs from 0 at t = 0 to 1 at t = 1 with flat first and second derivatives at
// both ends, so cell borders show no crease; t = 0.5 gives 0.5.
float Fade(float t) {
  return t * t * t * (t * (t * 6 - 15) + 10);
}

// Value noise whose lattice repeats every `period` cells both ways.
class TiledNoise {
 public:
  TiledNoise(std::uint32_t seed, int period) : seed_(seed), period_(period) {}

  float Value(float x, float y) const {
    // floor rather than a cast, so negative coordinates (u - step at x = 0) fall in the cell to
    // the left: -0.2 lies in cell -1.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = Fade(x - fx), ty = Fade(y - fy);
    // Each row is a blend of two corner values weighted by the faded fraction, and the two rows
    // are then blended the same way.
    const float top = Hash(ix, iy) * (1 - tx) + Hash(ix + 1, iy) * tx;
    const float bottom = Hash(ix, iy + 1) * (1 - tx) + Hash(ix + 1, iy + 1) * tx;
    return top * (1 - ty) + bottom * ty;
  }

  // Octaves at doubling frequency (each octave's lattice still wraps at the picture's edge).
  float Fractal(float u, float v, int octaves) const {
    float sum = 0, weight = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
      // Octave i wraps after period_ << i cells (8, 16, 32 for period 8) and gets its own seed,
      // 7919 * i further on. Its coordinates are scaled by that same period, so u and v in [0, 1)
      // span exactly one period of every octave, and the sum repeats at 1.
      const TiledNoise octave(seed_ + static_cast<std::uint32_t>(i) * 7919u, period_ << i);
      sum +=
          octave.Value(u * static_cast<float>(period_ << i), v * static_cast<float>(period_ << i)) * weight;
      total += weight;
      weight *= 0.5f;
    }
    // Dividing by the sum of the weights keeps the result in [0, 1]: with 3 octaves the weights 1
    // + 0.5 + 0.25 give 1.75.
    return sum / total;
  }

 private:
  float Hash(int x, int y) const {
    // The double modulo maps negative cells into [0, period): -1 % 8 is -1, adding 8 gives 7, and
    // 7 % 8 is 7.
    const auto wx = static_cast<std::uint32_t>(((x % period_) + period_) % period_);
    const auto wy = static_cast<std::uint32_t>(((y % period_) + period_) % period_);
    std::uint32_t h = seed_ ^ (wx * 0x8da6b343u) ^ (wy * 0xd8163841u);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 24 bits divided by 2²⁴ - 1 give a value in [0, 1], both ends included.
    return static_cast<float>(h & 0xFFFFFF) / 16777215.0f;
  }

  std::uint32_t seed_;
  int period_;
};

}  // namespace

Canvas DrawWaterBump(int size) {
  Canvas canvas(size, size);
  // Period 8 puts 8 lattice cells across the picture at the coarsest octave.
  const TiledNoise noise(89, 8);
  const float step = 1.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = static_cast<float>(x) * step, v = static_cast<float>(y) * step;
      auto height = [&](float a, float b) { return noise.Fractal(a, b, 3); };
      // A central difference over two pixels scaled by size / 16 equals the slope per unit of u
      // divided by 8; it is then centred on 0.5 and clamped. The blue channel is always 1.
      const float dx = (height(u + step, v) - height(u - step, v)) * static_cast<float>(size) / 16.0f;
      const float dy = (height(u, v + step) - height(u, v - step)) * static_cast<float>(size) / 16.0f;
      canvas.at(x, y) = {Clamp01(0.5f + dx), Clamp01(0.5f + dy), 1.0f};
    }
  }
  return canvas;
}

Canvas DrawFirePattern(int width, int height) {
  Canvas canvas(width, height);
  const TiledNoise noise(93, 6);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(width);
      // The top row (y = 0) gives 1 and the bottom row 0.
      const float up = 1.0f - static_cast<float>(y) / static_cast<float>(height - 1);  // 0 at the bottom
      // Sampling at a fixed v = 0.5 gives one tongue height per column, between 0.45 and 0.95,
      // which wraps across because u does.
      const float tongue = 0.45f + 0.5f * noise.Fractal(u, 0.5f, 3);  // how high a tongue reaches here
      // Full below half the tongue height, fading to nothing at the tongue height: a tongue of 0.8
      // is solid up to 0.4 and gone above 0.8.
      const float body = 1.0f - SmoothStep(tongue * 0.5f, tongue, up);
      // Grain keeps 80 to 100 % of the body; it varies with `up`, which does not wrap, so only the
      // width tiles.
      const float grain = 0.8f + 0.2f * noise.Fractal(u, up, 2);
      const float value = Clamp01(body * grain);
      canvas.at(x, y) = {value, value, value};
    }
  }
  return canvas;
}

Canvas DrawTiledNoise(int size) {
  Canvas canvas(size, size);
  const TiledNoise noise(8, 8);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // x / size never reaches 1, and u = 1 would land on the same lattice point as 0, so the
      // picture tiles without a repeated row or column.
      const float value = noise.Fractal(static_cast<float>(x) / static_cast<float>(size),
                                        static_cast<float>(y) / static_cast<float>(size), 4);
      canvas.at(x, y) = {value, value, value};
    }
  }
  return canvas;
}

Canvas DrawLeftHalfMask(int width, int height) {
  Canvas canvas(width, height);
  for (int y = 0; y < height; ++y) {
    // The halving rounds down, so with an odd width the middle column stays black like the rest of
    // the right half (Rgb starts at zero).
    for (int x = 0; x < width / 2; ++x) canvas.at(x, y) = {1, 1, 1};
  }
  return canvas;
}

Canvas DrawEllipseMask(int width, int height, float cx, float cy, float rx, float ry) {
  Canvas canvas(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Pixel positions are taken as fractions of the picture, centred and divided by the radii,
      // so the ellipse's edge lies at distance 1.
      const float dx = (static_cast<float>(x) / static_cast<float>(width) - cx) / rx;
      const float dy = (static_cast<float>(y) / static_cast<float>(height) - cy) / ry;
      // Fully white inside 0.8 of the radius, fading to black at the edge: a distance of 0.9 gives
      // 0.5.
      const float inside = 1.0f - SmoothStep(0.8f, 1.0f, std::sqrt(dx * dx + dy * dy));
      canvas.at(x, y) = {inside, inside, inside};
    }
  }
  return canvas;
}

// Gentle slopes for the heat haze: low-frequency noise, so the haze wobbles rather than
// sparkles.
Canvas DrawHeatBump(int size) {
  Canvas canvas(size, size);
  // Period 4 gives half the lattice frequency of the water map's 8.
  const TiledNoise noise(62, 4);
  const float step = 1.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = static_cast<float>(x) * step, v = static_cast<float>(y) * step;
      auto height = [&](float a, float b) { return noise.Fractal(a, b, 3); };
      // The divisor 8 (against the water map's 16) doubles the slope drawn from the same noise
      // difference; blue is 0.5 here instead of 1.
      const float dx = (height(u + step, v) - height(u - step, v)) * static_cast<float>(size) / 8.0f;
      const float dy = (height(u, v + step) - height(u, v - step)) * static_cast<float>(size) / 8.0f;
      canvas.at(x, y) = {Clamp01(0.5f + dx), Clamp01(0.5f + dy), 0.5f};
    }
  }
  return canvas;
}

}  // namespace picturegen
