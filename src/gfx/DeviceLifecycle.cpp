// Frames, device loss and reset over any gfx::Device.
#include "gfx/DeviceLifecycle.h"

#include "gfx/Device.h"

namespace gfx {

void DeviceLifecycle::Attach(Device& device) {
  device_ = &device;
  forceReset_ = false;
  callbacks_.OnDeviceCreated(device);
  callbacks_.OnDeviceReset();
  objectsReset_ = true;
}

void DeviceLifecycle::Detach() noexcept {
  device_ = nullptr;
  objectsReset_ = false;
  forceReset_ = false;
}

void DeviceLifecycle::RenderFrame(double seconds) {
  if (!device_ || renderingPaused_) return;
  if (!MakeReady()) return;
  callbacks_.OnFrameMove(seconds);
  callbacks_.OnFrameRender();
  // A loss during the frame shows in the next frame's check.
  device_->Present();
}

// The cooperative level is asked once per frame.
bool DeviceLifecycle::MakeReady() {
  const CooperativeLevel level = forceReset_ ? CooperativeLevel::NotReset : device_->TestCooperativeLevel();
  switch (level) {
    case CooperativeLevel::Ok:
      // A device that recovered by itself still needs its default-pool resources back.
      return objectsReset_ || ResetDevice();
    case CooperativeLevel::NotReset:
      return ResetDevice();
    case CooperativeLevel::Lost:
    case CooperativeLevel::DriverError:
    case CooperativeLevel::Count:
      break;
  }
  return false;
}

// Lost (once per loss), Reset, reset. A failed Reset leaves the device waiting for the next
// frame, which tries again; the resources are not released a second time.
bool DeviceLifecycle::ResetDevice() {
  if (objectsReset_) {
    callbacks_.OnDeviceLost();
    objectsReset_ = false;
  }
  if (!device_->Reset()) return false;
  forceReset_ = false;
  callbacks_.OnDeviceReset();
  objectsReset_ = true;
  return true;
}

}  // namespace gfx
