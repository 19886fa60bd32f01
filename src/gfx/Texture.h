// A texture with its mip levels. Held through TexturePtr; the last holder releases it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "gfx/Descriptions.h"
#include "gfx/Surface.h"

namespace gfx {

class Texture {
 public:
  virtual ~Texture() = default;

  // The texture as created; levels is the number of levels it really has.
  virtual TextureDesc Desc() const = 0;
  virtual SurfaceDesc LevelDesc(std::uint32_t level) const = 0;
  // Nothing for a level that does not exist or cannot be locked.
  virtual std::optional<LockedRect> Lock(std::uint32_t level, LockFlags flags = {}) = 0;
  virtual void Unlock(std::uint32_t level) = 0;
  // A level as a surface (it keeps the texture alive); null for a level that does not exist.
  virtual SurfacePtr SurfaceLevel(std::uint32_t level) = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

// Locks one level of a texture for the lifetime of the object.
class TextureLock {
 public:
  TextureLock(Texture& texture, std::uint32_t level, LockFlags flags = {})
      : texture_(texture), level_(level), rect_(texture.Lock(level, flags)) {}
  ~TextureLock() {
    if (rect_) texture_.Unlock(level_);
  }
  TextureLock(const TextureLock&) = delete;
  TextureLock& operator=(const TextureLock&) = delete;

  explicit operator bool() const { return rect_.has_value(); }
  const LockedRect& rect() const { return *rect_; }

 private:
  Texture& texture_;
  std::uint32_t level_;
  std::optional<LockedRect> rect_;
};

}  // namespace gfx
