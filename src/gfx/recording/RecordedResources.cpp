// Memory-backed resources of the recording device.
#include "gfx/recording/RecordedResources.h"

#include <algorithm>
#include <cstring>

namespace gfx::recording {
namespace {

bool HasGdiFormat(Format format) {
  // Only these formats let GetDC open a device context; any other format gets null.
  return format == Format::A8R8G8B8 || format == Format::X8R8G8B8 || format == Format::R5G6B5;
}

void* LockRange(std::vector<std::byte>& bytes, bool& locked, std::uint32_t offset, std::uint32_t size) {
  // The locked flag refuses a second lock until Unlock. An offset equal to the size is allowed.
  if (locked || offset > bytes.size()) return nullptr;
  // Size 0 means from the offset to the end. Comparing against bytes.size() - offset cannot
  // overflow, because the offset was already checked: with 16 bytes, offset 8 and size 8 succeed,
  // but size 9 fails.
  if (size != 0 && size > bytes.size() - offset) return nullptr;
  locked = true;
  return bytes.data() + offset;
}

}  // namespace

TrackedResource::TrackedResource(std::shared_ptr<ResourceTracker> tracker, bool counted, bool inDefaultPool)
    : tracker_(std::move(tracker)), counted_(counted), inDefaultPool_(counted && inDefaultPool) {
  // Every resource takes an id from the shared counter, counted or not. Since nextId starts at 1,
  // 0 stays free to mean none or foreign.
  id_ = tracker_->nextId++;
  if (!counted_) return;
  ++tracker_->live;
  if (inDefaultPool_) ++tracker_->liveInDefaultPool;
}

TrackedResource::~TrackedResource() {
  if (!counted_) return;
  --tracker_->live;
  if (inDefaultPool_) --tracker_->liveInDefaultPool;
  // countedBytes_ holds exactly what this resource added, so liveBytes returns to its earlier
  // value when it goes.
  tracker_->liveBytes -= countedBytes_;
}

void TrackedResource::CountBytes(std::size_t bytes) {
  if (!counted_) return;
  countedBytes_ += bytes;
  tracker_->liveBytes += bytes;
}

PixelImage::PixelImage(const SurfaceDesc& surfaceDesc)
    : desc(surfaceDesc),
      pitch(surfaceDesc.width * std::max<std::uint32_t>(BytesPerElement(surfaceDesc.format), 1)) {
  bytes.resize(static_cast<std::size_t>(pitch) * desc.height);
}

std::uint32_t PixelImage::Pixel32(std::uint32_t x, std::uint32_t y) const {
  std::uint32_t pixel = 0;
  // Out-of-range coordinates or a format whose element is not 4 bytes give 0.
  if (x < desc.width && y < desc.height && BytesPerElement(desc.format) == 4) {
    // The pixel sits at y * pitch + x * 4 and is read in host byte order.
    std::memcpy(&pixel, bytes.data() + static_cast<std::size_t>(y) * pitch + x * 4, 4);
  }
  return pixel;
}

RecordedSurface::RecordedSurface(std::shared_ptr<ResourceTracker> tracker, std::shared_ptr<PixelImage> image,
                                 std::shared_ptr<RecordedTexture> owner, bool counted)
    // A level of a texture is counted in the default pool through its texture.
    : TrackedResource(std::move(tracker), counted, !owner && image->desc.pool == Pool::Default),
      image_(std::move(image)),
      owner_(std::move(owner)) {
  // A texture's level is the texture's memory.
  if (!owner_) CountBytes(image_->bytes.size());
}

std::optional<LockedRect> RecordedSurface::Lock(LockFlags) {
  // The image's flags are shared with the texture level it may belong to, so a lock through the
  // surface and a lock or DC through the texture exclude each other. The flags argument is
  // ignored.
  if (image_->locked || image_->dcOpen) return std::nullopt;
  image_->locked = true;
  // The tracker's lock counter counts only locks that succeed.
  if (tracker()) ++tracker()->locks;
  return LockedRect{image_->bytes.data(), image_->pitch};
}

void RecordedSurface::Unlock() {
  image_->locked = false;
}

NativeDc RecordedSurface::GetDC() {
  if (image_->locked || image_->dcOpen || !HasGdiFormat(image_->desc.format)) return nullptr;
  image_->dcOpen = true;
  // A token only the backend looks at; this one is never dereferenced.
  return reinterpret_cast<NativeDc>(image_.get());
}

void RecordedSurface::ReleaseDC(NativeDc dc) {
  // Only the token this surface handed out closes its DC; any other value leaves dcOpen set.
  if (dc == reinterpret_cast<NativeDc>(image_.get())) image_->dcOpen = false;
}

RecordedTexture::RecordedTexture(std::shared_ptr<ResourceTracker> tracker, const TextureDesc& desc)
    : TrackedResource(std::move(tracker), true, desc.pool == Pool::Default), desc_(desc) {
  std::uint32_t width = std::max<std::uint32_t>(desc.width, 1);
  std::uint32_t height = std::max<std::uint32_t>(desc.height, 1);
  // Levels 0 asks for the full chain, capped at 32 and ended at 1x1: 256x64 gives 9 levels, down
  // through 4x1 and 2x1 to 1x1.
  const std::uint32_t wanted = desc.levels == 0 ? 32 : desc.levels;
  for (std::uint32_t i = 0; i < wanted; ++i) {
    levels_.push_back(
        std::make_shared<PixelImage>(SurfaceDesc{width, height, desc.format, desc.usage, desc.pool}));
    if (width == 1 && height == 1) break;
    width = std::max<std::uint32_t>(width / 2, 1);
    height = std::max<std::uint32_t>(height / 2, 1);
  }
  // The recorded level count is what was actually made, so asking for 12 levels on a 4x4 texture
  // reports 3.
  desc_.levels = static_cast<std::uint32_t>(levels_.size());
  for (const auto& level : levels_) CountBytes(level->bytes.size());
}

SurfaceDesc RecordedTexture::LevelDesc(std::uint32_t level) const {
  // An out-of-range level gets a value-initialized SurfaceDesc instead of failing.
  return level < levels_.size() ? levels_[level]->desc : SurfaceDesc{};
}

std::optional<LockedRect> RecordedTexture::Lock(std::uint32_t level, LockFlags) {
  if (level >= levels_.size()) return std::nullopt;
  // As on a real device: a default-pool texture (a render target) can only be locked when it
  // was made dynamic; its contents arrive through UpdateTexture or by drawing.
  if (desc_.pool == Pool::Default && !desc_.usage.Has(UsageBit::Dynamic)) return std::nullopt;
  PixelImage& image = *levels_[level];
  if (image.locked || image.dcOpen) return std::nullopt;
  image.locked = true;
  if (tracker()) ++tracker()->locks;
  return LockedRect{image.bytes.data(), image.pitch};
}

void RecordedTexture::Unlock(std::uint32_t level) {
  if (level < levels_.size()) levels_[level]->locked = false;
}

SurfacePtr RecordedTexture::SurfaceLevel(std::uint32_t level) {
  if (level >= levels_.size()) return nullptr;
  // Each call makes a new surface with a new id, sharing the level's pixels and keeping the
  // texture alive through owner. shared_from_this requires the texture to be owned by a
  // shared_ptr.
  return std::make_shared<RecordedSurface>(sharedTracker(), levels_[level], shared_from_this());
}

RecordedVertexBuffer::RecordedVertexBuffer(std::shared_ptr<ResourceTracker> tracker,
                                           const VertexBufferDesc& desc)
    : TrackedResource(std::move(tracker), true, desc.pool == Pool::Default), desc_(desc), bytes_(desc.size) {
  CountBytes(bytes_.size());
}

void* RecordedVertexBuffer::Lock(std::uint32_t offset, std::uint32_t size, LockFlags) {
  void* data = LockRange(bytes_, locked_, offset, size);
  if (data) {
    // Only vertex buffers keep their own count of successful locks.
    ++lockCount_;
    if (tracker()) ++tracker()->locks;
  }
  return data;
}

void RecordedVertexBuffer::Unlock() {
  locked_ = false;
}

RecordedIndexBuffer::RecordedIndexBuffer(std::shared_ptr<ResourceTracker> tracker,
                                         const IndexBufferDesc& desc)
    : TrackedResource(std::move(tracker), true, desc.pool == Pool::Default), desc_(desc), bytes_(desc.size) {
  CountBytes(bytes_.size());
}

void* RecordedIndexBuffer::Lock(std::uint32_t offset, std::uint32_t size, LockFlags) {
  void* data = LockRange(bytes_, locked_, offset, size);
  if (data && tracker()) ++tracker()->locks;
  return data;
}

void RecordedIndexBuffer::Unlock() {
  locked_ = false;
}

std::uint32_t RecordedIndexBuffer::Index(std::size_t i) const {
  // Any format other than Index32 is read as 16-bit indices.
  const std::size_t size = desc_.format == Format::Index32 ? 4 : 2;
  // An index beyond the buffer reads as 0: in a 6-byte 16-bit buffer, i = 2 reads bytes 4 and 5,
  // and i = 3 gives 0.
  if ((i + 1) * size > bytes_.size()) return 0;
  if (size == 4) {
    std::uint32_t value;
    std::memcpy(&value, bytes_.data() + i * 4, 4);
    return value;
  }
  std::uint16_t value;
  std::memcpy(&value, bytes_.data() + i * 2, 2);
  return value;
}

}  // namespace gfx::recording
