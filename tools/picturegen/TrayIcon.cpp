// The player's notification-area icon (resource 101): a sun over a wave on a rounded square of
// deep teal, drawn at 16 and 32 pixels and stored as an icon file of 32-bit images.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "picturegen/Sprites.h"

namespace picturegen {
namespace {

SpriteCanvas DrawTrayIconAt(int size) {
  SpriteCanvas canvas(size, size);
  const float s = size / 32.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float px = (x + 0.5f) / s, py = (y + 0.5f) / s;  // in 32-pixel units
      // Rounded square: distance to a box of half-size 14.5 with corner radius 6.
      const float qx = std::max(std::abs(px - 16) - 8.5f, 0.0f),
                  qy = std::max(std::abs(py - 16) - 8.5f, 0.0f);
      const float box = std::sqrt(qx * qx + qy * qy) - 6;
      canvas.Over(x, y, Mix(Rgb8(20, 96, 112), Rgb8(10, 52, 70), py / 32), Coverage(box * s));
      // The sun, upper right.
      const float sun = std::sqrt((px - 21) * (px - 21) + (py - 11) * (py - 11)) - 5;
      canvas.Over(x, y, Rgb8(255, 214, 110), Coverage(sun * s) * Coverage(box * s));
      // A wave across the lower half, and the water below it.
      const float wave = 20 + 2.2f * std::sin(px * 0.45f);
      canvas.Over(x, y, Rgb8(150, 224, 236), Coverage((wave - py) * s) * Coverage(box * s));
      const float crest = std::abs(py - wave) - 1.1f;
      canvas.Over(x, y, Rgb8(245, 252, 255), Coverage(crest * s) * Coverage(box * s));
    }
  }
  return canvas;
}

void Put16(std::vector<std::uint8_t>& bytes, unsigned value) {
  bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& bytes, unsigned value) {
  Put16(bytes, value & 0xFFFF);
  Put16(bytes, value >> 16);
}

// One icon image: a bottom-up 32-bit DIB (BGRA) twice the height of the picture, the second
// half being the AND mask (all clear: the alpha channel decides).
std::vector<std::uint8_t> IconImage(const SpriteCanvas& canvas) {
  const int size = canvas.width();
  const std::vector<unsigned char> rgba = canvas.Rgba8();
  const unsigned maskRow = ((size + 31) / 32) * 4;
  std::vector<std::uint8_t> bytes;
  for (unsigned v : {40u, unsigned(size), unsigned(size * 2)}) Put32(bytes, v);
  Put16(bytes, 1);
  Put16(bytes, 32);
  for (unsigned v : {0u, unsigned(size * size * 4 + maskRow * size), 0u, 0u, 0u, 0u}) Put32(bytes, v);
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) {
      const unsigned char* p = &rgba[(std::size_t(y) * size + x) * 4];
      bytes.insert(bytes.end(), {p[2], p[1], p[0], p[3]});
    }
  }
  bytes.insert(bytes.end(), std::size_t(maskRow) * size, 0);
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> TrayIconFile() {
  const std::vector<std::uint8_t> images[] = {IconImage(DrawTrayIconAt(16)), IconImage(DrawTrayIconAt(32))};
  std::vector<std::uint8_t> file;
  Put16(file, 0);
  Put16(file, 1);  // an icon
  Put16(file, 2);
  unsigned offset = 6 + 16 * 2;
  for (int i = 0; i < 2; ++i) {
    const unsigned size = i == 0 ? 16 : 32;
    file.insert(file.end(), {std::uint8_t(size), std::uint8_t(size), 0, 0});
    Put16(file, 1);
    Put16(file, 32);
    Put32(file, unsigned(images[i].size()));
    Put32(file, offset);
    offset += unsigned(images[i].size());
  }
  for (const auto& image : images) file.insert(file.end(), image.begin(), image.end());
  return file;
}

SpriteCanvas DrawTrayIcon() {
  return DrawTrayIconAt(32);
}

}  // namespace picturegen
