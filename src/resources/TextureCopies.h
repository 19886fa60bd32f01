// Textures made from other textures or for drawing into: scaled managed copies with their mip
// chain, render-target textures, and the back buffer's size and format.
#pragma once

#include <cstdint>

#include "gfx/Device.h"

namespace resources {

// A managed texture of the given size and full mip chain holding the source's level 0 scaled
// with a triangle filter; Unknown takes A8R8G8B8. Null without a source, or when the texture
// cannot be made or filled (only four-byte formats can be).
gfx::TexturePtr CopyTexture(gfx::Device& device, std::uint32_t width, std::uint32_t height,
                            gfx::Texture* source, gfx::Format format = gfx::Format::Unknown);

// Replaces the texture in `slot` with a one-level A8R8G8B8 default-pool texture of that usage
// (null when the device refuses it). The old one goes first so both never hold video memory.
void CreateTargetTexture(gfx::Device& device, gfx::TexturePtr& slot, std::uint32_t width,
                         std::uint32_t height, gfx::Usage usage);

// Size and format of back buffer 0.
gfx::SurfaceDesc BackBufferDesc(const gfx::Device& device);

}  // namespace resources
