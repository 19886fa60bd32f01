// A sprite being drawn: colour and coverage per pixel, written out as a PNG with alpha. Shapes
// are painted with soft edges from their distance, so small sprites stay smooth when scaled.
#pragma once

#include <string>
#include <vector>

#include "picturegen/Canvas.h"

namespace picturegen {

struct Rgba {
  Rgb colour;
  float alpha = 0;
};

class SpriteCanvas {
 public:
  SpriteCanvas(int width, int height)
      : width_(width), height_(height), pixels_(std::size_t(width) * height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  Rgba& at(int x, int y) { return pixels_[std::size_t(y) * width_ + x]; }
  const Rgba& at(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }

  // Lays `colour` with `coverage` (0 to 1) over what the pixel holds.
  void Over(int x, int y, Rgb colour, float coverage);
  // Adds light: brightens and makes the pixel more opaque, as a glow does.
  void Glow(int x, int y, Rgb colour, float amount);

  // Copies `frame` into the strip at frame index `index` (frames side by side).
  void PutFrame(const SpriteCanvas& frame, int index);

  // Half the size, each pixel the coverage-weighted mean of four.
  SpriteCanvas Half() const;
  // The sprite over a mid grey, for looking at it.
  Canvas OnGrey() const;

  std::vector<unsigned char> Rgba8() const;
  // The PNG file's bytes.
  std::vector<unsigned char> PngBytes() const;
  // False when the file cannot be written.
  bool WritePng(const std::string& path) const;

 private:
  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};

// Soft-edge coverage of a shape at signed distance `d` pixels (negative inside).
float Coverage(float d);
// Distance from (px, py) to the segment (ax, ay)-(bx, by).
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by);
// Approximate signed distance to an axis-aligned ellipse.
float EllipseDistance(float px, float py, float cx, float cy, float rx, float ry);

}  // namespace picturegen
