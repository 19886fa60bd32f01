// Loads an X file (text form) into a device mesh with managed vertex and 16-bit index buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "gfx/Device.h"
#include "gfx/Mesh.h"

namespace gfx {

// Vertices are written vertexSize bytes apart (32 holds position, normal and texture
// coordinate whole; a smaller size keeps their beginning, a larger one pads with zeros).
// A malformed file or a failed buffer gives a mesh without vertices.
Mesh CreateXMesh(Device& device, std::span<const std::byte> bytes, std::uint32_t vertexSize = 32);

}  // namespace gfx
