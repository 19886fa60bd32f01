// Direct3D 9 textures, surfaces and buffers.
#include "gfx/d3d9/D3D9Resources.h"

#include "gfx/d3d9/D3D9Mapping.h"

namespace gfx::d3d9 {
namespace {

// Converts a reported description field by field; formats and pools with no program value come
// back as Format::Unknown and Pool::Default.
SurfaceDesc FromD3D(const D3DSURFACE_DESC& desc) {
  return {desc.Width, desc.Height, d3d9::FromD3D(desc.Format), UsageFromD3D(desc.Usage),
          d3d9::FromD3D(desc.Pool)};
}

}  // namespace

D3D9Surface::D3D9Surface(std::shared_ptr<LiveCounter> counter, ComPtr<IDirect3DSurface9> surface)
    : CountedResource(std::move(counter)), surface_(std::move(surface)) {}

SurfaceDesc D3D9Surface::Desc() const {
  D3DSURFACE_DESC desc{};
  // A failed query yields a default-constructed description instead of an error.
  if (FAILED(surface_->GetDesc(&desc))) return {};
  return FromD3D(desc);
}

std::optional<LockedRect> D3D9Surface::Lock(LockFlags flags) {
  D3DLOCKED_RECT locked{};
  // A null rectangle locks the whole surface; the API's signed pitch is stored unsigned.
  if (FAILED(surface_->LockRect(&locked, nullptr, ToD3D(flags)))) return std::nullopt;
  return LockedRect{locked.pBits, static_cast<std::uint32_t>(locked.Pitch)};
}

void D3D9Surface::Unlock() {
  surface_->UnlockRect();
}

NativeDc D3D9Surface::GetDC() {
  HDC dc = nullptr;
  // Failure gives a null handle, which ReleaseDC accepts and ignores.
  if (FAILED(surface_->GetDC(&dc))) return nullptr;
  return reinterpret_cast<NativeDc>(dc);
}

void D3D9Surface::ReleaseDC(NativeDc dc) {
  if (dc) surface_->ReleaseDC(reinterpret_cast<HDC>(dc));
}

D3D9Texture::D3D9Texture(std::shared_ptr<LiveCounter> counter, ComPtr<IDirect3DTexture9> texture,
                         const TextureDesc& desc)
    : CountedResource(std::move(counter)), texture_(std::move(texture)), desc_(desc) {
  // Replaces the requested level count with the number the texture really has, so Desc reports
  // what the device made.
  desc_.levels = texture_->GetLevelCount();
}

SurfaceDesc D3D9Texture::LevelDesc(std::uint32_t level) const {
  D3DSURFACE_DESC desc{};
  if (FAILED(texture_->GetLevelDesc(level, &desc))) return {};
  return FromD3D(desc);
}

// Locks the whole of one mip level; Unlock must then name the same level.
std::optional<LockedRect> D3D9Texture::Lock(std::uint32_t level, LockFlags flags) {
  D3DLOCKED_RECT locked{};
  if (FAILED(texture_->LockRect(level, &locked, nullptr, ToD3D(flags)))) return std::nullopt;
  return LockedRect{locked.pBits, static_cast<std::uint32_t>(locked.Pitch)};
}

void D3D9Texture::Unlock(std::uint32_t level) {
  texture_->UnlockRect(level);
}

// The surface shares the texture's reference count, so it keeps the texture alive.
SurfacePtr D3D9Texture::SurfaceLevel(std::uint32_t level) {
  ComPtr<IDirect3DSurface9> surface;
  if (FAILED(texture_->GetSurfaceLevel(level, &surface))) return nullptr;
  // The new wrapper joins this texture's live counter, so it counts as one more live resource of
  // the same device until it is released.
  return std::make_shared<D3D9Surface>(counter(), std::move(surface));
}

void* D3D9VertexBuffer::Lock(std::uint32_t offset, std::uint32_t size, LockFlags flags) {
  void* data = nullptr;
  // Null signals a failed lock; on success the pointer stays valid until Unlock.
  if (FAILED(buffer_->Lock(offset, size, &data, ToD3D(flags)))) return nullptr;
  return data;
}

void* D3D9IndexBuffer::Lock(std::uint32_t offset, std::uint32_t size, LockFlags flags) {
  void* data = nullptr;
  if (FAILED(buffer_->Lock(offset, size, &data, ToD3D(flags)))) return nullptr;
  return data;
}

}  // namespace gfx::d3d9
