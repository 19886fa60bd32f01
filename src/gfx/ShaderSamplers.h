// Which samplers a pass's shader reads, as the shader compiler sees it: the compiler keeps only
// the samplers its entry function reaches (directly or through the functions it calls) and
// gives them registers in the order they are declared. The recording effect binds sampler
// states and textures the way the real effect does from the compiled constant tables.
#pragma once

#include <cstddef>
#include <vector>

#include "gfx/EffectFile.h"

namespace gfx {

// Indices into file.samplers() of the samplers the call's entry reaches, in declaration order:
// sampler i of the result takes register i.
std::vector<std::size_t> SamplersUsedBy(const EffectFile& file, const EffectShaderCall& call);

}  // namespace gfx
