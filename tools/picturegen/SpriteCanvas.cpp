// Painting and writing sprite canvases.
#include "picturegen/SpriteCanvas.h"

#include <algorithm>
#include <cmath>

#include "gfx/StbImageWrite.h"

namespace picturegen {

void SpriteCanvas::Over(int x, int y, Rgb colour, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const float a = Clamp01(coverage);
  if (a <= 0) return;
  Rgba& p = at(x, y);
  // Straight-alpha source-over: a = 0.5 over alpha 0.5 gives 0.75. outAlpha is at least a, which
  // is above zero here, so the divide is defined.
  const float outAlpha = a + p.alpha * (1 - a);
  p.colour = (colour * a + p.colour * (p.alpha * (1 - a))) * (1 / outAlpha);
  p.alpha = outAlpha;
}

void SpriteCanvas::Glow(int x, int y, Rgb colour, float amount) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (amount <= 0) return;
  Rgba& p = at(x, y);
  // Premultiplied sum, then back to straight colour: light adds up and never darkens.
  Rgb premultiplied = p.colour * p.alpha + colour * amount;
  // Light adds: alpha grows by amount, and colour is the premultiplied sum.
  p.alpha = Clamp01(p.alpha + amount);
  const float peak = std::max({premultiplied.r, premultiplied.g, premultiplied.b, p.alpha});
  // Raising alpha to the brightest premultiplied channel keeps straight colour at or below 1 while
  // the peak stays under 1; above that, Rgba8 clamps.
  if (peak > p.alpha) p.alpha = Clamp01(peak);
  p.colour = premultiplied * (1 / std::max(p.alpha, 1e-6f));
}

void SpriteCanvas::PutFrame(const SpriteCanvas& frame, int index) {
  for (int y = 0; y < frame.height() && y < height_; ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      // Frame index places the frame at index × frame width; columns past the strip's width and
      // rows past its height are dropped.
      const int tx = index * frame.width() + x;
      if (tx < width_) at(tx, y) = frame.at(x, y);
    }
  }
}

SpriteCanvas SpriteCanvas::Half() const {
  // Odd sizes round down, never below 1 × 1; reads past the last row or column are clamped to it.
  SpriteCanvas half(std::max(width_ / 2, 1), std::max(height_ / 2, 1));
  for (int y = 0; y < half.height(); ++y) {
    for (int x = 0; x < half.width(); ++x) {
      Rgb sum;
      float alpha = 0;
      for (int k = 0; k < 4; ++k) {
        const Rgba& p = at(std::min(2 * x + k % 2, width_ - 1), std::min(2 * y + k / 2, height_ - 1));
        sum = sum + p.colour * p.alpha;
        alpha += p.alpha;
      }
      // Colour is alpha-weighted so transparent pixels add nothing; alpha is the plain mean of the
      // four.
      half.at(x, y) = {alpha > 0 ? sum * (1 / alpha) : Rgb{}, alpha / 4};
    }
  }
  return half;
}

Canvas SpriteCanvas::OnGrey() const {
  Canvas canvas(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x)
      canvas.at(x, y) = Mix(Rgb{0.5f, 0.5f, 0.5f}, at(x, y).colour, at(x, y).alpha);
  }
  return canvas;
}

std::vector<unsigned char> SpriteCanvas::Rgba8() const {
  std::vector<unsigned char> bytes;
  bytes.reserve(pixels_.size() * 4);
  const auto byte = [](float v) { return static_cast<unsigned char>(std::lround(Clamp01(v) * 255.0f)); };
  for (const Rgba& p : pixels_) {
    // Fully transparent pixels carry no colour, which keeps the PNGs small.
    const bool empty = byte(p.alpha) == 0;
    bytes.push_back(empty ? 0 : byte(p.colour.r));
    bytes.push_back(empty ? 0 : byte(p.colour.g));
    bytes.push_back(empty ? 0 : byte(p.colour.b));
    bytes.push_back(byte(p.alpha));
  }
  return bytes;
}

std::vector<unsigned char> SpriteCanvas::PngBytes() const {
  const auto pixels = Rgba8();
  std::vector<unsigned char> file;
  const auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
  };
  // The callback appends each chunk the encoder hands out, so the whole PNG ends up in file.
  stbi_write_png_to_func(append, &file, width_, height_, 4, pixels.data(), width_ * 4);
  return file;
}

bool SpriteCanvas::WritePng(const std::string& path) const {
  const auto bytes = Rgba8();
  return stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
}

float Coverage(float d) {
  // d is a signed distance in pixels, negative inside: d = −0.5 gives 1, d = 0 gives 0.5, d = 0.5
  // gives 0.
  return Clamp01(0.5f - d);
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float lengthSquared = dx * dx + dy * dy;
  // Projects the point onto the segment and clamps to its ends; a zero-length segment measures to
  // a.
  const float t = lengthSquared > 0 ? Clamp01(((px - ax) * dx + (py - ay) * dy) / lengthSquared) : 0.0f;
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

float EllipseDistance(float px, float py, float cx, float cy, float rx, float ry) {
  const float u = (px - cx) / rx, v = (py - cy) / ry;
  // Exact on circles; for other ellipses it approximates, scaled by the smaller radius so it stays
  // roughly in pixels.
  return (std::sqrt(u * u + v * v) - 1) * std::min(rx, ry);
}

}  // namespace picturegen
