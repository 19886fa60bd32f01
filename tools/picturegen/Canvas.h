// A picture being drawn: linear-ish RGB floats in [0, 1] per pixel, written out as JPEG or
// PNG with a little dither so that smooth skies do not band.
#pragma once

#include <string>
#include <vector>

namespace picturegen {

struct Rgb {
  float r = 0, g = 0, b = 0;
};

inline Rgb operator+(Rgb a, Rgb b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline Rgb operator*(Rgb a, float s) {
  return {a.r * s, a.g * s, a.b * s};
}
inline Rgb operator*(Rgb a, Rgb b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b};
}
inline Rgb Mix(Rgb a, Rgb b, float t) {
  return a * (1 - t) + b * t;
}
// A colour from 0-255 components.
inline Rgb Rgb8(int r, int g, int b) {
  return {r / 255.0f, g / 255.0f, b / 255.0f};
}

float Clamp01(float v);
float SmoothStep(float edge0, float edge1, float x);

class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  Rgb& at(int x, int y) { return pixels_[std::size_t(y) * width_ + x]; }
  const Rgb& at(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }

  // Half the size, each pixel the mean of four: for looking at a picture quickly.
  Canvas Half() const;

  // False when the file cannot be written.
  bool WriteJpeg(const std::string& path, int quality) const;
  bool WritePng(const std::string& path) const;

 private:
  std::vector<unsigned char> Quantized() const;

  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

}  // namespace picturegen
