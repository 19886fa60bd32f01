// A mesh on the device: position, normal and texture-coordinate vertices with 16-bit indices,
// and the sphere that bounds it. Copies share the buffers.
#pragma once

#include <cstdint>

#include "base/Vector.h"
#include "gfx/Buffers.h"
#include "gfx/VertexFormat.h"

namespace gfx {

struct Mesh {
  static constexpr Fvf kFvf = FvfBit::Xyz | FvfBit::Normal | FvfBit::Tex1;

  VertexBufferPtr vertices;
  IndexBufferPtr indices;
  std::uint32_t vertexCount = 0;
  std::uint32_t faceCount = 0;
  float radius = 0;
  base::Vector3 center;
};

}  // namespace gfx
