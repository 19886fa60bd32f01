// The entry point to compile for `compile ps_2_0 F(1, Glow)`: a function with F's varying
// parameters that calls F with the written arguments in place of its uniform parameters, added
// at the end of the shader source so that every line keeps its number.
#pragma once

#include <optional>
#include <string>

#include "gfx/EffectFile.h"

namespace gfx::d3d9 {

struct ShaderEntry {
  std::string source;  // the source to compile
  std::string entry;   // the function to compile
};

// The call's own entry when it has no arguments; nothing with `error` set when F cannot be found
// or the arguments do not match its uniform parameters.
std::optional<ShaderEntry> MakeShaderEntry(const std::string& source, const EffectShaderCall& call,
                                           std::string& error);

}  // namespace gfx::d3d9
