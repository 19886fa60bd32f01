// Copies 32-bit pixels from one image level into another of any size with a triangle (tent)
// filter, as textures are resized for masks and layers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gfx/Texture.h"

namespace gfx {

// Pixels of a locked level: rows `pitch` bytes apart, 4 bytes per pixel.
struct ConstPixels32 {
  const std::byte* bits = nullptr;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t pitch = 0;
};

struct Pixels32 {
  std::byte* bits = nullptr;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t pitch = 0;
};

// Scales the source into the destination, each of the four channels filtered alone. Enlarging
// interpolates between neighbouring pixels; shrinking weights the pixels under each destination
// pixel with a tent. Empty images copy nothing.
void CopyScaled(const ConstPixels32& source, const Pixels32& destination);

// The same between two texture levels (locked for the copy). False when a level is missing,
// cannot be locked, or is not a four-byte format.
bool CopyScaledLevel(Texture& source, std::uint32_t sourceLevel, Texture& destination,
                     std::uint32_t destinationLevel);

}  // namespace gfx
