// Scaled texture copies and render-target textures.
#include "resources/TextureCopies.h"

#include "gfx/ScaledCopy.h"

namespace resources {

gfx::TexturePtr CopyTexture(gfx::Device& device, std::uint32_t width, std::uint32_t height,
                            gfx::Texture* source, gfx::Format format) {
  if (!source) return nullptr;
  if (format == gfx::Format::Unknown) format = gfx::Format::A8R8G8B8;
  // Asking for 0 levels gives the full mip chain that the header promises.
  gfx::TexturePtr copy = device.CreateTexture({width, height, 0, gfx::Usage{}, format, gfx::Pool::Managed});
  if (!copy || !gfx::CopyScaledLevel(*source, 0, *copy, 0)) return nullptr;
  // Each smaller level from the one above, so sampling a shrunken copy stays smooth.
  const std::uint32_t levels = copy->Desc().levels;
  for (std::uint32_t level = 1; level < levels; ++level) {
    // A failed step ends the loop, and the copy is still returned, with only the levels before
    // that step filled.
    if (!gfx::CopyScaledLevel(*copy, level - 1, *copy, level)) break;
  }
  return copy;
}

void CreateTargetTexture(gfx::Device& device, gfx::TexturePtr& slot, std::uint32_t width,
                         std::uint32_t height, gfx::Usage usage) {
  slot.reset();
  slot = device.CreateTexture({width, height, 1, usage, gfx::Format::A8R8G8B8, gfx::Pool::Default});
}

gfx::SurfaceDesc BackBufferDesc(const gfx::Device& device) {
  return device.BackBufferDesc();
}

}  // namespace resources
