// A decoded picture in 32-bit 0xAARRGGBB pixels, and the decoder for the file formats the
// program embeds (PNG, JPEG, BMP, TGA, GIF).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace gfx {

struct Picture {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint32_t> argb;  // rows top to bottom, width pixels each

  std::uint32_t At(std::uint32_t x, std::uint32_t y) const { return argb[std::size_t{y} * width + x]; }
};

// Pictures wider or taller than this are refused rather than allocated.
inline constexpr std::uint32_t kMaxPictureSide = 16384;

// The picture in the bytes (a GIF gives its first frame); nothing when they do not decode.
std::optional<Picture> DecodePicture(std::span<const std::byte> bytes);

}  // namespace gfx
