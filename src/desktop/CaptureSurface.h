// The off-screen bitmap the private icon view paints into: a memory DC with a 32-bit
// bottom-up DIB section of the player window's size selected into it.
#pragma once

#include <windows.h>

#include "desktop/icons/CapturePixels.h"

namespace desktop {

class CaptureSurface {
 public:
  CaptureSurface() = default;
  ~CaptureSurface() { Reset(); }
  CaptureSurface(const CaptureSurface&) = delete;
  CaptureSurface& operator=(const CaptureSurface&) = delete;

  // A DC compatible with `reference` (the list view's) and a bitmap of that size; false when
  // either cannot be made, leaving nothing.
  bool Create(HDC reference, int width, int height);
  void Reset() noexcept;

  // Every pixel the key colour (1, 1, 1) with alpha 0: the list view paints only its items,
  // so what it drew before (a moved icon) and untouched memory must not stay.
  void FillKey();

  explicit operator bool() const { return dc_ != nullptr; }
  HDC dc() const { return dc_; }
  CaptureBitmap bitmap() const { return {static_cast<const std::uint8_t*>(bits_), width_, height_}; }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  void* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace desktop
