// Takes a device through its frames and through loss and reset, calling the program back.
// Never waits: while the device is lost a frame returns at once, so the message loop goes on.
#pragma once

#include "gfx/DeviceCallbacks.h"

namespace gfx {

class Device;

class DeviceLifecycle {
 public:
  explicit DeviceLifecycle(DeviceCallbacks& callbacks) : callbacks_(callbacks) {}

  // A new device: the device-created and device-reset callbacks.
  void Attach(Device& device);
  // The device goes away; no callback is made.
  void Detach() noexcept;

  // One frame: checks the device (resetting it when it can be), frame move at `seconds`,
  // frame render, present. Does nothing while rendering is paused or the device is lost.
  void RenderFrame(double seconds);

  void PauseRendering(bool paused) { renderingPaused_ = paused; }
  bool IsRenderingPaused() const { return renderingPaused_; }

  // The next frame treats the device as lost and ready to be reset (device-lost callback,
  // Reset, device-reset callback), as after a real loss.
  void ForceReset() { forceReset_ = true; }

  // Between a loss and the successful reset that follows it.
  bool IsDeviceLost() const { return device_ != nullptr && !objectsReset_; }

 private:
  bool MakeReady();
  bool ResetDevice();

  DeviceCallbacks& callbacks_;
  Device* device_ = nullptr;
  bool objectsReset_ = false;  // the device-reset callback ran after the last loss
  bool forceReset_ = false;
  bool renderingPaused_ = false;
};

}  // namespace gfx
