// Decodes pictures from memory with stb_image.
#include "gfx/Picture.h"

#include <algorithm>
#include <climits>
#include <memory>

#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_ONLY_GIF
// stb_image refuses pictures wider or taller than this on its own; the static_assert below keeps
// it equal to kMaxPictureSide.
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace gfx {

// If either side limit changes without the other, the build fails here.
static_assert(kMaxPictureSide == STBI_MAX_DIMENSIONS);

namespace {

// Deleter that hands the decoded buffer back to stb_image's allocator whenever the unique_ptr
// goes, including on the return after a size mismatch.
struct StbFree {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

// The caller's limits are capped by the program-wide ones, so larger values cannot widen them.
// Sizes go to 64 bits before multiplying, so the product cannot overflow: 16384 x 16384 =
// 268435456 pixels passes both side checks but exceeds the 67108864 pixel budget and is refused.
// Zero or negative sizes are refused as well.
bool WithinLimits(int width, int height, const PictureLimits& limits) {
  if (width <= 0 || height <= 0) return false;
  const auto w = static_cast<std::uint64_t>(width);
  const auto h = static_cast<std::uint64_t>(height);
  return w <= std::min(limits.maxWidth, kMaxPictureSide) &&
         h <= std::min(limits.maxHeight, kMaxPictureSide) &&
         w * h <= std::min(limits.maxPixels, kMaxPicturePixels);
}

}  // namespace

std::optional<Picture> DecodePicture(std::span<const std::byte> bytes, const PictureLimits& limits) {
  // stb_image takes the length as an int, so longer input could not be passed whole; empty input
  // has nothing to decode.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  // Check the header first, so a picture claiming a huge size is refused before allocating.
  if (!stbi_info_from_memory(data, length, &width, &height, &channels) ||
      !WithinLimits(width, height, limits)) {
    return std::nullopt;
  }
  const int headerWidth = width;
  const int headerHeight = height;
  // Asking for 4 components gives RGBA, four bytes per pixel whatever the file holds; the
  // conversion loop below relies on that stride.
  std::unique_ptr<stbi_uc, StbFree> pixels(
      stbi_load_from_memory(data, length, &width, &height, &channels, 4));
  // The decoder reads the same header; a different answer means bytes not to be trusted.
  if (!pixels || width != headerWidth || height != headerHeight) return std::nullopt;

  Picture picture;
  picture.width = static_cast<std::uint32_t>(width);
  picture.height = static_cast<std::uint32_t>(height);
  picture.argb.resize(std::size_t{picture.width} * picture.height);
  const stbi_uc* rgba = pixels.get();
  // Each RGBA quadruple is reordered into 0xAARRGGBB: bytes 10 20 30 FF become 0xFF102030.
  for (std::uint32_t& pixel : picture.argb) {
    pixel = (std::uint32_t{rgba[3]} << 24) | (std::uint32_t{rgba[0]} << 16) | (std::uint32_t{rgba[1]} << 8) |
            rgba[2];
    rgba += 4;
  }
  return picture;
}

}  // namespace gfx
