// The recording device's resources: plain memory with the sizes and formats they were
// created with, so tests can read back what the program wrote into them. Each one has an id
// and is counted while alive; default-pool ones are counted apart, since they block a reset.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "gfx/Buffers.h"
#include "gfx/Surface.h"
#include "gfx/Texture.h"
#include "gfx/recording/Records.h"

namespace gfx::recording {

struct ResourceTracker {
  std::size_t live = 0;
  std::size_t liveInDefaultPool = 0;
  std::size_t liveBytes = 0;  // the memory of the live resources (a texture's levels with it)
  ResourceId nextId = 1;
  std::size_t locks = 0;  // successful locks of any resource, ever
};

class TrackedResource {
 public:
  TrackedResource(const TrackedResource&) = delete;
  TrackedResource& operator=(const TrackedResource&) = delete;

  ResourceId id() const { return id_; }

 protected:
  // Uncounted resources are the device's own (back buffer, depth buffer): they get an id but
  // only the references handed out of them matter.
  TrackedResource(std::shared_ptr<ResourceTracker> tracker, bool counted, bool inDefaultPool);
  virtual ~TrackedResource();

  // Adds the memory a counted resource holds to the live bytes, until it goes.
  void CountBytes(std::size_t bytes);

  ResourceTracker* tracker() const { return tracker_.get(); }
  const std::shared_ptr<ResourceTracker>& sharedTracker() const { return tracker_; }

 private:
  std::shared_ptr<ResourceTracker> tracker_;
  ResourceId id_ = 0;
  bool counted_ = false;
  bool inDefaultPool_ = false;
  std::size_t countedBytes_ = 0;
};

// The id of a resource made by a recording device; 0 for null or a foreign resource.
template <typename Resource>
ResourceId IdOf(const Resource* resource) {
  const auto* tracked = dynamic_cast<const TrackedResource*>(resource);
  return tracked ? tracked->id() : 0;
}
template <typename Resource>
ResourceId IdOf(const std::shared_ptr<Resource>& resource) {
  return IdOf(resource.get());
}

// The pixels of one surface or texture level, rows `pitch` bytes apart.
struct PixelImage {
  SurfaceDesc desc;
  std::uint32_t pitch = 0;
  std::vector<std::byte> bytes;
  bool locked = false;
  bool dcOpen = false;

  explicit PixelImage(const SurfaceDesc& surfaceDesc);
  // The 32-bit pixel at (x, y) of a four-byte format.
  std::uint32_t Pixel32(std::uint32_t x, std::uint32_t y) const;
};

class RecordedTexture;

class RecordedSurface final : public Surface,
                              public TrackedResource,
                              public std::enable_shared_from_this<RecordedSurface> {
 public:
  RecordedSurface(std::shared_ptr<ResourceTracker> tracker, std::shared_ptr<PixelImage> image,
                  std::shared_ptr<RecordedTexture> owner = nullptr, bool counted = true);

  SurfaceDesc Desc() const override { return image_->desc; }
  std::optional<LockedRect> Lock(LockFlags flags) override;
  void Unlock() override;
  NativeDc GetDC() override;
  void ReleaseDC(NativeDc dc) override;

  PixelImage& image() const { return *image_; }
  // The texture this surface is a level of; null for a stand-alone surface.
  const std::shared_ptr<RecordedTexture>& owner() const { return owner_; }

 private:
  std::shared_ptr<PixelImage> image_;
  std::shared_ptr<RecordedTexture> owner_;
};

class RecordedTexture final : public Texture,
                              public TrackedResource,
                              public std::enable_shared_from_this<RecordedTexture> {
 public:
  RecordedTexture(std::shared_ptr<ResourceTracker> tracker, const TextureDesc& desc);

  TextureDesc Desc() const override { return desc_; }
  SurfaceDesc LevelDesc(std::uint32_t level) const override;
  std::optional<LockedRect> Lock(std::uint32_t level, LockFlags flags) override;
  void Unlock(std::uint32_t level) override;
  SurfacePtr SurfaceLevel(std::uint32_t level) override;

  PixelImage& level(std::uint32_t index) const { return *levels_.at(index); }

 private:
  TextureDesc desc_;
  std::vector<std::shared_ptr<PixelImage>> levels_;
};

class RecordedVertexBuffer final : public VertexBuffer,
                                   public TrackedResource,
                                   public std::enable_shared_from_this<RecordedVertexBuffer> {
 public:
  RecordedVertexBuffer(std::shared_ptr<ResourceTracker> tracker, const VertexBufferDesc& desc);

  VertexBufferDesc Desc() const override { return desc_; }
  void* Lock(std::uint32_t offset, std::uint32_t size, LockFlags flags) override;
  void Unlock() override;

  const std::vector<std::byte>& bytes() const { return bytes_; }
  std::size_t lockCount() const { return lockCount_; }

 private:
  VertexBufferDesc desc_;
  std::vector<std::byte> bytes_;
  bool locked_ = false;
  std::size_t lockCount_ = 0;
};

class RecordedIndexBuffer final : public IndexBuffer,
                                  public TrackedResource,
                                  public std::enable_shared_from_this<RecordedIndexBuffer> {
 public:
  RecordedIndexBuffer(std::shared_ptr<ResourceTracker> tracker, const IndexBufferDesc& desc);

  IndexBufferDesc Desc() const override { return desc_; }
  void* Lock(std::uint32_t offset, std::uint32_t size, LockFlags flags) override;
  void Unlock() override;

  const std::vector<std::byte>& bytes() const { return bytes_; }
  // The index at position i, whatever the index size.
  std::uint32_t Index(std::size_t i) const;

 private:
  IndexBufferDesc desc_;
  std::vector<std::byte> bytes_;
  bool locked_ = false;
};

}  // namespace gfx::recording
