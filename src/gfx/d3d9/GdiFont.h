// Fonts on the Direct3D 9 device: text drawn with GDI into a 32-bit bitmap, uploaded to a
// texture and drawn as a quad.
#pragma once

#include <memory>

#include "gfx/Font.h"

namespace gfx::d3d9 {

class D3D9Device;

// Null when the font cannot be made.
std::shared_ptr<Font> CreateGdiFont(D3D9Device& device, const FontDesc& desc);

}  // namespace gfx::d3d9
