// The player's Direct3D device, which the resource manager, the layers and the objects load
// and draw with. Set by the player when the device exists; null before that.
#pragma once

#include "gfx/Device.h"

namespace resources {

gfx::Device* RenderDevice();
void SetRenderDevice(gfx::Device* device);

}  // namespace resources
