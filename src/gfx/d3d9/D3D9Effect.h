// Effects on the Direct3D 9 device: an effect file parsed by our reader, each pass's shaders
// compiled with the system shader compiler.
#pragma once

#include <memory>
#include <string_view>

#include "gfx/Effect.h"

namespace gfx::d3d9 {

class D3D9Device;

// Null when the text does not parse, the compiler is missing or a shader does not compile.
std::shared_ptr<Effect> CreateD3D9Effect(D3D9Device& device, std::string_view source);

}  // namespace gfx::d3d9
