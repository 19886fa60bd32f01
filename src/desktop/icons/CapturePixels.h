// The captured icons made ready for the icon texture: the list view painted them into a
// bottom-up 32-bit bitmap whose background is the key colour (1, 1, 1) with alpha 0; GDI
// leaves the alpha of what it draws at 0, so those pixels must become opaque.
#pragma once

#include <cstddef>
#include <cstdint>

#include "desktop/icons/IconRect.h"
#include "gfx/Texture.h"

namespace desktop {

// A 32-bit bitmap as GDI makes it: blue, green, red, alpha; row 0 of the picture is the last
// row in memory; rows are width * 4 bytes.
struct CaptureBitmap {
  const std::uint8_t* bits = nullptr;
  int width = 0;
  int height = 0;
};

// The key colour's low 24 bits (B, G, R = 1) as a 32-bit pixel reads them.
inline constexpr std::uint32_t kKeyColor = 0x00010101;

// Copies `copyWidth` x `copyHeight` pixels of the capture into top-down rows `pitch` bytes
// apart. Within the bounds' rows (top to bottom inclusive) and columns 0 to right inclusive,
// both clamped to the bitmap, a pixel that is not the key colour and has alpha 0 becomes
// opaque; every other pixel is copied as it is. The capture itself is left untouched.
void FixAlphaAndCopy(const CaptureBitmap& capture, const IconRect& bounds, int copyWidth, int copyHeight,
                     std::uint8_t* destination, std::size_t pitch);

// The same into level 0 of the icon texture (one lock); the part both share is copied.
// False when the texture cannot be locked.
bool UploadCapture(const CaptureBitmap& capture, const IconRect& bounds, gfx::Texture& texture);

}  // namespace desktop
