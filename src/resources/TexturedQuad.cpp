// Buffers of the textured quads: the picture quad and the border bars.
#include <cstring>

#include "resources/RenderContext.h"

namespace resources {

bool TexturedQuad::Create(gfx::Device& device) {
  buffer = device.CreateVertexBuffer(
      {4 * kStride, gfx::Usage(gfx::UsageBit::WriteOnly), kFvf, gfx::Pool::Managed});
  return buffer != nullptr;
}

bool TexturedQuad::Write(const std::array<QuadVertex, 4>& vertices) {
  if (!buffer) return false;
  gfx::BufferLock lock(*buffer);
  if (!lock) return false;
  std::memcpy(lock.data(), vertices.data(), sizeof(vertices));
  return true;
}

}  // namespace resources
