// The capture DC and its DIB section.
#include "desktop/CaptureSurface.h"

#include <algorithm>
#include <cstdint>

namespace desktop {

bool CaptureSurface::Create(HDC reference, int width, int height) {
  // Resetting first frees what an earlier Create made; every failure below leaves the object
  // empty.
  Reset();
  if (width <= 0 || height <= 0) return false;
  dc_ = CreateCompatibleDC(reference);
  if (!dc_) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // positive: bottom-up rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // bits_ points into memory owned by the DIB section, released by DeleteObject.
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
  if (!bitmap_ || !bits_) {
    Reset();
    return false;
  }
  // The DC's original bitmap is kept so Reset can select it back, since a bitmap still selected
  // into a DC cannot be deleted.
  previous_ = SelectObject(dc_, bitmap_);
  width_ = width;
  height_ = height;
  FillKey();
  return true;
}

void CaptureSurface::Reset() noexcept {
  // Deselect, then delete the bitmap, then delete the DC.
  if (dc_ && previous_) SelectObject(dc_, previous_);
  if (bitmap_) DeleteObject(bitmap_);
  if (dc_) DeleteDC(dc_);
  dc_ = nullptr;
  bitmap_ = nullptr;
  previous_ = nullptr;
  bits_ = nullptr;
  width_ = height_ = 0;
}

void CaptureSurface::FillKey() {
  if (!bits_) return;
  GdiFlush();  // GDI may still be drawing into the bitmap
  auto* pixels = static_cast<std::uint32_t*>(bits_);
  // 32-bit rows have no padding, so width times height pixels cover the whole DIB; widening first
  // keeps the product from overflowing int.
  std::fill(pixels, pixels + static_cast<std::size_t>(width_) * height_, kKeyColor);
}

}  // namespace desktop
