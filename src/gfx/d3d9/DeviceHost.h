// Creates the Direct3D 9 device for a window and runs its frames: the program's callbacks for
// adapter choice, settings, creation, frame move and render, reset and loss; one frame per
// Render call; pause of time and rendering. Loss and reset follow gfx::DeviceLifecycle.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "gfx/DeviceCallbacks.h"

struct IDirect3DDevice9;

namespace gfx {
class Device;
}

namespace gfx::d3d9 {

class DeviceHost {
 public:
  // The callbacks must outlive the host's frames; they are not called from the destructor.
  explicit DeviceHost(DeviceCallbacks& callbacks);
  ~DeviceHost();
  DeviceHost(const DeviceHost&) = delete;
  DeviceHost& operator=(const DeviceHost&) = delete;

  // A windowed hardware device for `window` with a back buffer of the given size, on the
  // first adapter the callbacks accept; then the device-created and device-reset callbacks.
  // False when no adapter is accepted or the device cannot be created.
  bool CreateDevice(HWND window, std::uint32_t width, std::uint32_t height);

  // One frame: device checks, frame move at the frame clock's time, frame render, present.
  void Render();

  // Pausing time freezes the frame clock (TheGlobalTimer); pausing rendering skips frames.
  void Pause(bool pauseTime, bool pauseRendering);

  // The device and the Direct3D object go now, before their window does: a device that
  // outlives its window may have its last work land on a dead window (under Wine an X error
  // that ends the process). Everything made on the device must have been released first.
  // Frames then do nothing.
  void ReleaseDevice() noexcept;

  // The next frame goes through device-lost, Reset and device-reset as after a real loss.
  void ForceDeviceReset();

  // The device follows its window to a new size: the next frame resets it, as
  // ForceDeviceReset does, to a back buffer of the given size. Whatever the program made on
  // the device stays.
  void ResizeBackBuffer(std::uint32_t width, std::uint32_t height);

  // Null before CreateDevice succeeded.
  Device* device() const;
  IDirect3DDevice9* nativeDevice() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gfx::d3d9
