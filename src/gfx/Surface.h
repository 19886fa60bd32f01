// A two-dimensional image on the device: a texture level, the back buffer, a render target or
// an off-screen plain surface. Held through SurfacePtr; the last holder releases it.
#pragma once

#include <memory>
#include <optional>

#include "gfx/Descriptions.h"

namespace gfx {

// A GDI device context drawing into a surface. Only the Windows backend can hand one out;
// portable code passes it along without looking inside.
using NativeDc = struct NativeDcTag*;

class Surface {
 public:
  virtual ~Surface() = default;

  virtual SurfaceDesc Desc() const = 0;
  // Nothing when the surface cannot be locked (a default-pool render target, for one).
  virtual std::optional<LockedRect> Lock(LockFlags flags = {}) = 0;
  virtual void Unlock() = 0;
  // Null when the surface's format has no GDI equivalent or GDI is not available.
  virtual NativeDc GetDC() = 0;
  virtual void ReleaseDC(NativeDc dc) = 0;
};

using SurfacePtr = std::shared_ptr<Surface>;

// Locks a surface for the lifetime of the object.
class SurfaceLock {
 public:
  explicit SurfaceLock(Surface& surface, LockFlags flags = {})
      : surface_(surface), rect_(surface.Lock(flags)) {}
  ~SurfaceLock() {
    if (rect_) surface_.Unlock();
  }
  SurfaceLock(const SurfaceLock&) = delete;
  SurfaceLock& operator=(const SurfaceLock&) = delete;

  explicit operator bool() const { return rect_.has_value(); }
  const LockedRect& rect() const { return *rect_; }

 private:
  Surface& surface_;
  std::optional<LockedRect> rect_;
};

}  // namespace gfx
