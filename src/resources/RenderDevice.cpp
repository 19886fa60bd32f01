// The process-wide device pointer.
#include "resources/RenderDevice.h"

namespace resources {
namespace {

gfx::Device* renderDevice = nullptr;

}  // namespace

gfx::Device* RenderDevice() {
  return renderDevice;
}

void SetRenderDevice(gfx::Device* device) {
  renderDevice = device;
}

}  // namespace resources
