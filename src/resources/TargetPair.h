// Two render-target textures that effect passes draw into in turn: each pass reads what the
// previous one drew as a texture, so no pixels are ever copied between passes. The index of the
// current texture survives re-creation after a device reset.
#pragma once

#include <array>
#include <cstdint>

#include "gfx/Device.h"

namespace resources {

class TargetPair {
 public:
  // Releases everything and makes both textures (1 level, A8R8G8B8, default pool); the size
  // becomes what the device gave the current texture. A texture the device refuses stays null.
  void Create(gfx::Device& device, std::uint32_t width, std::uint32_t height);
  // Create, then the current texture holds the mask scaled to its size.
  void CreateFromMask(gfx::Device& device, gfx::Texture* mask, std::uint32_t width, std::uint32_t height);
  // Saves render target 0 and the depth-stencil surface and draws into the current texture
  // without depth and stencil.
  void Begin(gfx::Device& device);
  // Switches to the other texture, clears it to opaque black and returns the one drawn into
  // until now (null when the new target does not exist).
  gfx::TexturePtr Next(gfx::Device& device);
  // Restores what Begin saved and lets go of it.
  void End(gfx::Device& device);
  // Lets go of the textures and saved surfaces (before a reset); the index and the requested
  // size stay, so that the owner can make the pair again at the same size.
  void Release();

  const gfx::TexturePtr& current() const { return current_; }
  std::uint32_t width() const { return width_; }
  std::uint32_t height() const { return height_; }
  int index() const { return index_; }
  // The size the last Create asked for (0 x 0 before any); kept through Release.
  std::uint32_t requestedWidth() const { return requestedWidth_; }
  std::uint32_t requestedHeight() const { return requestedHeight_; }
  // True between a Begin that could draw into the current texture and End.
  bool begun() const { return begun_; }

 private:
  // Makes level 0 of the texture render target 0; false when it has no such level.
  bool DrawInto(gfx::Device& device, gfx::Texture& texture);

  gfx::TexturePtr current_;
  std::array<gfx::TexturePtr, 2> textures_;
  gfx::SurfacePtr savedTarget_;
  gfx::SurfacePtr savedDepthStencil_;
  gfx::SurfacePtr target_;
  bool begun_ = false;
  std::uint32_t width_ = 0;
  std::uint32_t height_ = 0;
  std::uint32_t requestedWidth_ = 0;
  std::uint32_t requestedHeight_ = 0;
  int index_ = 0;
};

}  // namespace resources
