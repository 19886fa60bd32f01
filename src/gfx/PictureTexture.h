// Turns picture file bytes into a texture with its mip chain, reporting the picture's own size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "gfx/Device.h"

namespace gfx {

struct PictureTexture {
  TexturePtr texture;
  std::uint32_t width = 0;  // of the picture, whatever size the texture was given
  std::uint32_t height = 0;
};

// levels 0 makes the full chain, each level box-filtered from the one above. Format Unknown
// takes A8R8G8B8; only four-byte formats can be filled. Bytes that do not decode, and pictures
// larger than the device's largest texture or the picture budget, give no texture and 0 x 0; a
// picture whose texture cannot be made or filled gives its size and no texture.
PictureTexture CreatePictureTexture(Device& device, std::span<const std::byte> bytes,
                                    std::uint32_t levels = 1, Usage usage = {},
                                    Format format = Format::Unknown, Pool pool = Pool::Managed);

}  // namespace gfx
