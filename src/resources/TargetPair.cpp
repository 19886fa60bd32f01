// The render-target pair of effect passes and mask targets.
#include "resources/TargetPair.h"

#include "gfx/ScaledCopy.h"

namespace resources {
namespace {

constexpr gfx::Color kOpaqueBlack = 0xFF000000;

}  // namespace

bool TargetPair::DrawInto(gfx::Device& device, gfx::Texture& texture) {
  // Held while it is the target, so that it is the same surface for as long as it is drawn into.
  target_ = texture.SurfaceLevel(0);
  if (!target_) return false;
  device.SetRenderTarget(0, target_.get());
  return true;
}

void TargetPair::Create(gfx::Device& device, std::uint32_t width, std::uint32_t height) {
  Release();
  requestedWidth_ = width;
  requestedHeight_ = height;
  for (gfx::TexturePtr& texture : textures_) {
    texture = device.CreateTexture({width, height, 1, gfx::Usage(gfx::UsageBit::RenderTarget),
                                    gfx::Format::A8R8G8B8, gfx::Pool::Default});
  }
  current_ = textures_[index_];
  if (current_) {
    const gfx::SurfaceDesc level = current_->LevelDesc(0);
    width_ = level.width;
    height_ = level.height;
  }
}

void TargetPair::CreateFromMask(gfx::Device& device, gfx::Texture* mask, std::uint32_t width,
                                std::uint32_t height) {
  Create(device, width, height);
  if (!mask || !current_) return;
  // A render target cannot be locked: the scaled mask is drawn into a system-memory copy of
  // the same size and uploaded from there.
  const gfx::TextureDesc target = current_->Desc();
  gfx::TexturePtr staging = device.CreateTexture({.width = target.width,
                                                  .height = target.height,
                                                  .levels = 1,
                                                  .usage = {},
                                                  .format = target.format,
                                                  .pool = gfx::Pool::SystemMem});
  if (staging && gfx::CopyScaledLevel(*mask, 0, *staging, 0)) device.UpdateTexture(*staging, *current_);
}

void TargetPair::Begin(gfx::Device& device) {
  // Without a texture to draw into, drawing stays where it was.
  if (!current_ || begun_) return;
  savedTarget_ = device.GetRenderTarget(0);
  savedDepthStencil_ = device.GetDepthStencilSurface();
  if (!DrawInto(device, *current_)) {
    savedTarget_.reset();
    savedDepthStencil_.reset();
    return;
  }
  device.SetDepthStencilSurface(nullptr);
  begun_ = true;
}

gfx::TexturePtr TargetPair::Next(gfx::Device& device) {
  index_ = (index_ + 1) % 2;
  current_ = textures_[index_];
  if (!current_ || !DrawInto(device, *current_)) return nullptr;
  device.Clear(gfx::ClearFlags(gfx::ClearBit::Target), kOpaqueBlack, 1.0f, 0);
  return textures_[1 - index_];
}

void TargetPair::End(gfx::Device& device) {
  if (!begun_) return;
  // Render target 0 can never be unset; a device that had none keeps drawing where it is.
  if (savedTarget_) device.SetRenderTarget(0, savedTarget_.get());
  device.SetDepthStencilSurface(savedDepthStencil_.get());
  savedTarget_.reset();
  savedDepthStencil_.reset();
  target_.reset();
  begun_ = false;
}

void TargetPair::Release() {
  current_.reset();
  for (gfx::TexturePtr& texture : textures_) texture.reset();
  savedTarget_.reset();
  savedDepthStencil_.reset();
  target_.reset();
  begun_ = false;
  width_ = 0;
  height_ = 0;
}

}  // namespace resources
