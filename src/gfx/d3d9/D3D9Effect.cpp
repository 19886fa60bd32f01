// Effects on the Direct3D 9 device.
#include "gfx/d3d9/D3D9Effect.h"

#include "gfx/d3d9/D3D9Device.h"

namespace gfx::d3d9 {

std::shared_ptr<Effect> CreateD3D9Effect(D3D9Device&, std::string_view) {
  return nullptr;
}

}  // namespace gfx::d3d9
