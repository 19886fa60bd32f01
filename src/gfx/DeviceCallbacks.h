// What the device host asks of the program: which adapter and settings to take, and the
// notifications of the device's life and of every frame.
#pragma once

#include "gfx/DeviceCaps.h"

namespace gfx {

class Device;

class DeviceCallbacks {
 public:
  virtual ~DeviceCallbacks() = default;

  // Whether a device may be created on this adapter.
  virtual bool IsDeviceAcceptable(const AdapterInfo& adapter) = 0;
  // Adjusts the settings the device will be created with; false rejects them.
  virtual bool ModifyDeviceSettings(DeviceSettings& settings) = 0;
  // The device exists; it stays valid until the host ends.
  virtual void OnDeviceCreated(Device& device) = 0;
  // Once per frame before rendering, with the frame clock's absolute time in seconds.
  virtual void OnFrameMove(double seconds) = 0;
  // Draws the frame; false when there was nothing to draw. Present follows either way.
  virtual bool OnFrameRender() = 0;
  // Default-pool resources may be created (after creation and after every reset).
  virtual void OnDeviceReset() = 0;
  // Default-pool resources must be released (the device is about to be reset).
  virtual void OnDeviceLost() = 0;
};

}  // namespace gfx
