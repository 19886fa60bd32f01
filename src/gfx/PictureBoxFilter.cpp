// Box-filtered shrinking of pictures.
#include "gfx/PictureBoxFilter.h"

#include <algorithm>
#include <array>

namespace gfx {

namespace {

// Source indices [first, last) that destination index i of `to` covers among `from`.
struct Span {
  std::uint32_t first;
  std::uint32_t last;
};

// first rounds down and last rounds up, so every source pixel the destination area touches even in
// part is included. With 3 source pixels shrunk to 2, i = 0 gives [0, 2) and i = 1 gives [1, 3),
// so the middle pixel feeds both. Products are taken in 64 bits so large sizes do not overflow.
Span Covered(std::uint32_t i, std::uint32_t to, std::uint32_t from) {
  const std::uint64_t first = std::uint64_t{i} * from / to;
  const std::uint64_t last = (std::uint64_t{i + 1} * from + to - 1) / to;  // rounded up
  // The max keeps every span at least one index long, so the mean's divisor is never zero.
  return {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(std::max(last, first + 1))};
}

}  // namespace

Picture BoxFilterPicture(const Picture& source, std::uint32_t width, std::uint32_t height) {
  Picture result;
  // A zero size on either side gives a 0 x 0 picture with no pixels.
  if (width == 0 || height == 0 || source.width == 0 || source.height == 0) return result;
  result.width = width;
  result.height = height;
  result.argb.resize(std::size_t{width} * height);
  for (std::uint32_t y = 0; y < height; ++y) {
    const Span rows = Covered(y, height, source.height);
    for (std::uint32_t x = 0; x < width; ++x) {
      const Span columns = Covered(x, width, source.width);
      // Index c is the byte at shift 8 * c, so 0 is blue and 3 alpha; channels are summed apart so
      // they never carry into each other.
      std::array<std::uint64_t, 4> sums{};
      for (std::uint32_t sy = rows.first; sy < rows.last; ++sy) {
        for (std::uint32_t sx = columns.first; sx < columns.last; ++sx) {
          const std::uint32_t pixel = source.At(sx, sy);
          for (std::size_t c = 0; c < 4; ++c) sums[c] += (pixel >> (8 * c)) & 0xFF;
        }
      }
      const std::uint64_t count = std::uint64_t{rows.last - rows.first} * (columns.last - columns.first);
      std::uint32_t pixel = 0;
      for (std::size_t c = 0; c < 4; ++c)
        pixel |= static_cast<std::uint32_t>((sums[c] + count / 2) / count) << (8 * c);
      result.argb[std::size_t{y} * width + x] = pixel;
    }
  }
  return result;
}

}  // namespace gfx
