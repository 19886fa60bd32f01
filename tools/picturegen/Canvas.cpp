// Writing canvases with stb_image_write.
#include "picturegen/Canvas.h"

#include <algorithm>
#include <cstdint>

#include "gfx/StbImageWrite.h"

namespace picturegen {

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

float SmoothStep(float edge0, float edge1, float x) {
  // `t` is the clamped position between the edges, eased by 3t² - 2t³: with edges 0.8 and 1.0, x =
  // 0.9 gives t = 0.5 and a result of 0.5.
  const float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

Canvas Canvas::Half() const {
  // Integer halving drops an odd last column and row: a 5 x 3 canvas gives 2 x 1.
  Canvas half(width_ / 2, height_ / 2);
  for (int y = 0; y < half.height(); ++y) {
    for (int x = 0; x < half.width(); ++x) {
      half.at(x, y) =
          (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1)) * 0.25f;
    }
  }
  return half;
}

std::vector<unsigned char> Canvas::Quantized() const {
  std::vector<unsigned char> bytes;
  bytes.reserve(pixels_.size() * 3);
  // The fixed seed makes the dither, and so the written bytes, the same on every run.
  std::uint32_t state = 12345;
  for (const Rgb& p : pixels_) {
    for (float c : {p.r, p.g, p.b}) {
      // Triangular dither of one step hides the 8-bit steps of slow gradients.
      state = state * 1664525u + 1013904223u;
      // The top 24 bits of the state give a value in [0, 1); the difference of two such values is
      // triangular in (-1, 1), one 8-bit step either way.
      const float a = static_cast<float>(state >> 8) / 16777216.0f;
      state = state * 1664525u + 1013904223u;
      const float b = static_cast<float>(state >> 8) / 16777216.0f;
      const float v = Clamp01(c) * 255.0f + (a - b);
      // Adding 0.5 rounds to the nearest value, and the clamp keeps the dither from going past 0
      // or 255.
      bytes.push_back(static_cast<unsigned char>(std::clamp(v + 0.5f, 0.0f, 255.0f)));
    }
  }
  return bytes;
}

bool Canvas::WriteJpeg(const std::string& path, int quality) const {
  const auto bytes = Quantized();
  return stbi_write_jpg(path.c_str(), width_, height_, 3, bytes.data(), quality) != 0;
}

bool Canvas::WritePng(const std::string& path) const {
  const auto bytes = Quantized();
  // The stride is three bytes per pixel, with no padding between rows.
  return stbi_write_png(path.c_str(), width_, height_, 3, bytes.data(), width_ * 3) != 0;
}

}  // namespace picturegen
