// A frame with a vertex buffer of one vertex type, drawn as one call.
#pragma once

#include <cstdint>

#include "gfx/Buffers.h"
#include "gfx/VertexFormat.h"
#include "render/DS_Frame.h"

template <class Vertex>
class DS_SimpleMesh : public DS_Frame {
 public:
  // The whole buffer for writing; null without a buffer or when the lock fails, and writers
  // then skip.
  Vertex* Lock() {
    locked = vertexBuffer ? static_cast<Vertex*>(vertexBuffer->Lock(0, 0)) : nullptr;
    return locked;
  }
  void Unlock() {
    if (locked) vertexBuffer->Unlock();
    locked = nullptr;
  }
  void ReleaseVertices() {
    Unlock();
    vertexBuffer.reset();
    vertexCount = 0;
  }

  gfx::VertexBufferPtr vertexBuffer;
  Vertex* locked = nullptr;  // valid only between Lock and Unlock
  std::uint32_t vertexCount = 0;
  gfx::PrimitiveType primitiveType = gfx::PrimitiveType::TriangleStrip;
  std::uint32_t primitiveCount = 0;
};
