// Ripple maps for the lake: converting a stored picture and making a stand-in.
#include "layers/LakeBumpMap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace layers {

namespace {

std::uint16_t Texel(int du, int dv) {
  du = std::clamp(du, -127, 127);
  dv = std::clamp(dv, -127, 127);
  return static_cast<std::uint16_t>((static_cast<std::uint8_t>(static_cast<std::int8_t>(dv)) << 8) |
                                    static_cast<std::uint8_t>(static_cast<std::int8_t>(du)));
}

// Crossing waves whose whole-number frequencies repeat after 256 texels in x and y.
float Height(int x, int y) {
  struct Wave {
    float fx, fy, phase, amplitude;
  };
  static constexpr Wave kWaves[] = {{3, 1, 0.0f, 0.20f},
                                    {-2, 5, 1.3f, 0.15f},
                                    {7, 4, 2.1f, 0.08f},
                                    {11, -9, 0.7f, 0.05f},
                                    {-17, 13, 4.0f, 0.02f}};
  constexpr float kStep = 2.0f * std::numbers::pi_v<float> / static_cast<float>(kLakeBumpSize);
  float h = 0.5f;
  for (const Wave& w : kWaves) h += w.amplitude * std::sin(kStep * (w.fx * x + w.fy * y) + w.phase);
  return h;
}

}  // namespace

std::vector<std::uint16_t> BumpFromPicture(const gfx::ConstPixels32& picture) {
  std::vector<std::uint16_t> texels;
  if (!picture.bits) return texels;
  texels.reserve(static_cast<std::size_t>(picture.width) * picture.height);
  for (std::uint32_t y = 0; y < picture.height; ++y) {
    const std::byte* row = picture.bits + static_cast<std::size_t>(y) * picture.pitch;
    for (std::uint32_t x = 0; x < picture.width; ++x) {
      const auto red = static_cast<int>(row[4 * x + 2]);
      const auto green = static_cast<int>(row[4 * x + 1]);
      texels.push_back(Texel(red - 128, green - 128));
    }
  }
  return texels;
}

std::vector<std::uint16_t> StandInBump(float amplitude, float gradientAlpha) {
  const int n = static_cast<int>(kLakeBumpSize);
  // The veil is clear at the bottom row and gradientAlpha thick at the top.
  auto veiled = [&](int x, int y) {
    const int wy = (y + n) % n;
    const float veil = gradientAlpha * static_cast<float>(n - 1 - wy) / static_cast<float>(n - 1);
    return 0.5f + (Height((x + n) % n, wy) - 0.5f) * (1.0f - veil);
  };
  std::vector<std::uint16_t> texels(static_cast<std::size_t>(n) * n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // The normal of the surface amplitude * height, as a normal map made from it holds it.
      const float gx = amplitude * (veiled(x + 1, y) - veiled(x - 1, y)) * 0.5f;
      const float gy = amplitude * (veiled(x, y + 1) - veiled(x, y - 1)) * 0.5f;
      const float length = std::sqrt(gx * gx + gy * gy + 1.0f);
      texels[static_cast<std::size_t>(y) * n + x] =
          Texel(static_cast<int>(std::lround(-127.0f * gx / length)),
                static_cast<int>(std::lround(-127.0f * gy / length)));
    }
  }
  return texels;
}

}  // namespace layers
