// Direct3D 9 resources behind the gfx handles. Each holds its COM object through ComPtr and
// counts itself in its device's live-resource counter while alive.
#pragma once

#include <d3d9.h>
#include <wrl/client.h>

#include <cstddef>
#include <memory>

#include "gfx/Buffers.h"
#include "gfx/Surface.h"
#include "gfx/Texture.h"

namespace gfx::d3d9 {

using Microsoft::WRL::ComPtr;

// Resources made by one device and still alive.
struct LiveCounter {
  // Raised by each CountedResource constructor and lowered by its destructor; shared ownership
  // keeps the counter valid for resources that outlive their device object.
  std::size_t count = 0;
};

// Copying is deleted because a copy would share the counter pointer without raising the count, and
// its destructor would then lower it a second time.
class CountedResource {
 public:
  CountedResource(const CountedResource&) = delete;
  CountedResource& operator=(const CountedResource&) = delete;

 protected:
  // The counter must be non-null: both the constructor and the destructor dereference it without
  // checking.
  explicit CountedResource(std::shared_ptr<LiveCounter> counter) : counter_(std::move(counter)) {
    ++counter_->count;
  }
  ~CountedResource() { --counter_->count; }
  // Lets a resource hand its own counter to resources it creates, as D3D9Texture::SurfaceLevel
  // does.
  const std::shared_ptr<LiveCounter>& counter() const { return counter_; }

 private:
  std::shared_ptr<LiveCounter> counter_;
};

// Derives from both the gfx interface and CountedResource, so each surface wrapper is counted for
// as long as it exists, including those handed out by a texture.
class D3D9Surface final : public Surface, public CountedResource {
 public:
  D3D9Surface(std::shared_ptr<LiveCounter> counter, ComPtr<IDirect3DSurface9> surface);

  SurfaceDesc Desc() const override;
  std::optional<LockedRect> Lock(LockFlags flags) override;
  void Unlock() override;
  NativeDc GetDC() override;
  void ReleaseDC(NativeDc dc) override;

  // A raw pointer with no added COM reference; valid only while this wrapper holds the surface.
  IDirect3DSurface9* native() const { return surface_.Get(); }

 private:
  ComPtr<IDirect3DSurface9> surface_;
};

class D3D9Texture final : public Texture, public CountedResource {
 public:
  D3D9Texture(std::shared_ptr<LiveCounter> counter, ComPtr<IDirect3DTexture9> texture,
              const TextureDesc& desc);

  // Returns the stored description, whose level count the constructor replaced with the texture's
  // actual one.
  TextureDesc Desc() const override { return desc_; }
  SurfaceDesc LevelDesc(std::uint32_t level) const override;
  std::optional<LockedRect> Lock(std::uint32_t level, LockFlags flags) override;
  void Unlock(std::uint32_t level) override;
  SurfacePtr SurfaceLevel(std::uint32_t level) override;

  IDirect3DTexture9* native() const { return texture_.Get(); }

 private:
  ComPtr<IDirect3DTexture9> texture_;
  TextureDesc desc_;
};

class D3D9VertexBuffer final : public VertexBuffer, public CountedResource {
 public:
  D3D9VertexBuffer(std::shared_ptr<LiveCounter> counter, ComPtr<IDirect3DVertexBuffer9> buffer,
                   const VertexBufferDesc& desc)
      : CountedResource(std::move(counter)), buffer_(std::move(buffer)), desc_(desc) {}

  // The description given at construction; the buffer itself is not queried.
  VertexBufferDesc Desc() const override { return desc_; }
  void* Lock(std::uint32_t offset, std::uint32_t size, LockFlags flags) override;
  void Unlock() override { buffer_->Unlock(); }

  IDirect3DVertexBuffer9* native() const { return buffer_.Get(); }

 private:
  ComPtr<IDirect3DVertexBuffer9> buffer_;
  VertexBufferDesc desc_;
};

class D3D9IndexBuffer final : public IndexBuffer, public CountedResource {
 public:
  D3D9IndexBuffer(std::shared_ptr<LiveCounter> counter, ComPtr<IDirect3DIndexBuffer9> buffer,
                  const IndexBufferDesc& desc)
      : CountedResource(std::move(counter)), buffer_(std::move(buffer)), desc_(desc) {}

  IndexBufferDesc Desc() const override { return desc_; }
  void* Lock(std::uint32_t offset, std::uint32_t size, LockFlags flags) override;
  void Unlock() override { buffer_->Unlock(); }

  IDirect3DIndexBuffer9* native() const { return buffer_.Get(); }

 private:
  ComPtr<IDirect3DIndexBuffer9> buffer_;
  IndexBufferDesc desc_;
};

}  // namespace gfx::d3d9
