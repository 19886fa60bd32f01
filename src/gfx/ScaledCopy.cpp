// Triangle-filtered copies between 32-bit image levels.
#include "gfx/ScaledCopy.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace gfx {

namespace {

struct Tap {
  std::uint32_t index;
  float weight;
};

// For every destination index, the source indices it reads and their normalised weights.
// The tent is one source pixel wide when enlarging (linear interpolation) and spans the
// destination pixel's footprint plus half a pixel on each side when shrinking.
struct Taps {
  std::vector<std::uint32_t> begin;  // destination i uses taps[begin[i], begin[i + 1])
  std::vector<Tap> taps;
};

// Builds a tent filter mapping `from` source indices onto `to` destination indices; CopyScaled
// calls it once for columns and once for rows.
Taps ComputeTaps(std::uint32_t from, std::uint32_t to) {
  Taps result;
  const double scale = static_cast<double>(to) / from;
  // When enlarging, scale is at least 1, so the formula gives at most 1 and the radius stays 1.
  // Halving gives scale 0.5 and radius (2 + 1) / 2 = 1.5.
  const double radius = std::max(1.0, (1.0 / scale + 1.0) / 2.0);
  result.begin.reserve(to + 1);
  for (std::uint32_t i = 0; i < to; ++i) {
    result.begin.push_back(static_cast<std::uint32_t>(result.taps.size()));
    // Centre of destination pixel i in source pixel coordinates: halving 4 to 2, i = 0 gives 0.5 /
    // 0.5 - 0.5 = 0.5.
    const double centre = (i + 0.5) / scale - 0.5;
    // The range stays strictly inside the tent. With centre 0.5 and radius 1.5, first = floor(-1)
    // + 1 = 0 and last = ceil(2) - 1 = 1, and both taps weigh 1 - 0.5 / 1.5 = 2/3 before
    // normalising.
    const auto first = static_cast<std::int64_t>(std::floor(centre - radius)) + 1;
    const auto last = static_cast<std::int64_t>(std::ceil(centre + radius)) - 1;
    const std::size_t start = result.taps.size();
    double total = 0;
    for (std::int64_t s = std::max<std::int64_t>(first, 0); s <= std::min<std::int64_t>(last, from - 1);
         ++s) {
      const double weight = 1.0 - std::abs(static_cast<double>(s) - centre) / radius;
      // Taps lying exactly on the tent's edge add nothing and are dropped.
      if (weight <= 0) continue;
      result.taps.push_back({static_cast<std::uint32_t>(s), static_cast<float>(weight)});
      total += weight;
    }
    // Only possible when clamping to [0, from) left no tap with weight.
    if (total <= 0) {
      // Past the edge with nothing under the tent: the nearest pixel.
      const auto nearest = std::clamp<std::int64_t>(std::llround(centre), 0, from - 1);
      result.taps.push_back({static_cast<std::uint32_t>(nearest), 1.0f});
      continue;
    }
    // Normalising makes the weights sum to 1, so a uniform colour comes out unchanged.
    for (std::size_t t = start; t < result.taps.size(); ++t)
      result.taps[t].weight /= static_cast<float>(total);
  }
  // Closing entry, so begin[i + 1] exists for the last destination index too.
  result.begin.push_back(static_cast<std::uint32_t>(result.taps.size()));
  return result;
}

}  // namespace

// Resamples separably, rows first into floats and then columns into bytes. Null pointers or any
// zero size write nothing.
void CopyScaled(const ConstPixels32& source, const Pixels32& destination) {
  if (!source.bits || !destination.bits || source.width == 0 || source.height == 0 ||
      destination.width == 0 || destination.height == 0) {
    return;
  }
  const Taps columns = ComputeTaps(source.width, destination.width);
  const Taps rows = ComputeTaps(source.height, destination.height);

  // Horizontal pass into floats: source rows x destination columns x 4 channels.
  std::vector<float> wide(std::size_t{source.height} * destination.width * 4);
  for (std::uint32_t y = 0; y < source.height; ++y) {
    const std::byte* row = source.bits + std::size_t{y} * source.pitch;
    float* out = &wide[std::size_t{y} * destination.width * 4];
    for (std::uint32_t x = 0; x < destination.width; ++x) {
      float sums[4] = {};
      for (std::uint32_t t = columns.begin[x]; t < columns.begin[x + 1]; ++t) {
        const Tap& tap = columns.taps[t];
        const std::byte* pixel = row + std::size_t{tap.index} * 4;
        // Bytes are read in memory order and each channel is filtered on its own, so the byte
        // order of the pixel does not matter.
        for (int c = 0; c < 4; ++c)
          sums[c] += tap.weight * static_cast<float>(std::to_integer<int>(pixel[c]));
      }
      std::memcpy(out + std::size_t{x} * 4, sums, sizeof(sums));
    }
  }

  // Vertical pass into the destination.
  for (std::uint32_t y = 0; y < destination.height; ++y) {
    std::byte* row = destination.bits + std::size_t{y} * destination.pitch;
    for (std::uint32_t x = 0; x < destination.width; ++x) {
      float sums[4] = {};
      for (std::uint32_t t = rows.begin[y]; t < rows.begin[y + 1]; ++t) {
        const Tap& tap = rows.taps[t];
        const float* in = &wide[(std::size_t{tap.index} * destination.width + x) * 4];
        for (int c = 0; c < 4; ++c) sums[c] += tap.weight * in[c];
      }
      for (int c = 0; c < 4; ++c) {
        // Rounded to nearest and clamped to the byte range before storing.
        row[std::size_t{x} * 4 + c] = static_cast<std::byte>(std::clamp(std::lround(sums[c]), 0L, 255L));
      }
    }
  }
}

bool CopyScaledLevel(Texture& source, std::uint32_t sourceLevel, Texture& destination,
                     std::uint32_t destinationLevel) {
  const SurfaceDesc from = source.LevelDesc(sourceLevel);
  const SurfaceDesc to = destination.LevelDesc(destinationLevel);
  // Only four-byte formats can be copied; false means nothing was written.
  if (from.width == 0 || to.width == 0 || BytesPerElement(from.format) != 4 ||
      BytesPerElement(to.format) != 4) {
    return false;
  }
  // The source is locked read-only before the destination is locked for writing; if either lock
  // fails the copy is skipped and false returned.
  TextureLock read(source, sourceLevel, LockBit::ReadOnly);
  if (!read) return false;
  TextureLock write(destination, destinationLevel);
  if (!write) return false;
  CopyScaled({static_cast<const std::byte*>(read.rect().bits), from.width, from.height, read.rect().pitch},
             {static_cast<std::byte*>(write.rect().bits), to.width, to.height, write.rect().pitch});
  return true;
}

}  // namespace gfx
