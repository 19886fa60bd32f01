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
// Pictures of more pixels than this (64 megapixels, 256 MiB decoded) are refused too.
inline constexpr std::uint64_t kMaxPicturePixels = std::uint64_t{64} << 20;

// What a picture may be before it is decoded; the header is checked against it first, so that a
// small file claiming a huge size costs nothing.
struct PictureLimits {
  std::uint32_t maxWidth = kMaxPictureSide;
  std::uint32_t maxHeight = kMaxPictureSide;
  std::uint64_t maxPixels = kMaxPicturePixels;
};

// The picture in the bytes (a GIF gives its first frame); nothing when they do not decode or
// their header declares a size beyond the limits (which never exceed the defaults).
std::optional<Picture> DecodePicture(std::span<const std::byte> bytes, const PictureLimits& limits = {});

}  // namespace gfx
