// A Direct3D 9 device of its own for pixel tests of the graphics services: a hidden window, a
// small back buffer to draw into, and the back buffer read back as RGB pixels.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/d3d9/D3D9Device.h"

namespace gfxtest {

// Pixels as 0x00RRGGBB, rows top to bottom.
struct Pixels {
  std::uint32_t width = 0, height = 0;
  std::vector<std::uint32_t> rgb;

  std::uint32_t at(std::uint32_t x, std::uint32_t y) const { return rgb[std::size_t{y} * width + x]; }
};

// Where the pixels brighter than a threshold (in any channel) lie.
struct LitArea {
  std::size_t count = 0;
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive bounds; right < left when none
};
LitArea FindLit(const Pixels& pixels, std::uint32_t threshold = 0x40);

// Sum of one channel (0 blue, 8 green, 16 red: its shift) over all pixels.
std::uint64_t ChannelSum(const Pixels& pixels, int shift);

class PixelDevice {
 public:
  // Null when no window or no hardware device can be made.
  static std::unique_ptr<PixelDevice> Create(std::uint32_t width, std::uint32_t height);
  ~PixelDevice();
  PixelDevice(const PixelDevice&) = delete;
  PixelDevice& operator=(const PixelDevice&) = delete;

  gfx::d3d9::D3D9Device& device() { return *device_; }
  IDirect3DDevice9& native() { return *device_->native(); }

  // The back buffer as it is now; empty when it cannot be read.
  Pixels ReadBack();

 private:
  PixelDevice(HWND window, std::unique_ptr<gfx::d3d9::D3D9Device> device);

  HWND window_;
  std::unique_ptr<gfx::d3d9::D3D9Device> device_;
};

}  // namespace gfxtest
