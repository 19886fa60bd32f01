// Fonts on the Direct3D 9 device.
#include "gfx/d3d9/GdiFont.h"

#include "gfx/d3d9/D3D9Device.h"

namespace gfx::d3d9 {

std::shared_ptr<Font> CreateGdiFont(D3D9Device&, const FontDesc&) {
  return nullptr;
}

}  // namespace gfx::d3d9
