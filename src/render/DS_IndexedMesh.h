// A mesh with a 16-bit index buffer beside its vertices, drawn as one indexed call.
#pragma once

#include <cstdint>

#include "gfx/Texture.h"
#include "layers/DrawRecords.h"
#include "render/DS_SimpleMesh.h"

template <class Vertex>
class DS_IndexedMesh : public DS_SimpleMesh<Vertex> {
 public:
  // What the layer draws: the buffers, `triangles` of them, with `texture`, at the frame's
  // combined transform.
  DrawGeometry Geometry(const gfx::TexturePtr& texture, std::uint32_t triangles) const {
    DrawGeometry geometry;
    geometry.vertices = this->vertexBuffer;
    geometry.indices = indexBuffer;
    geometry.vertexCount = this->vertexCount;
    geometry.primitiveType = this->primitiveType;
    geometry.primitiveCount = triangles;
    geometry.texture = texture;
    geometry.transform = this->combined;
    return geometry;
  }

  gfx::IndexBufferPtr indexBuffer;
  std::uint32_t triangleCount = 0;         // passed to the indexed draw
  std::uint16_t* lockedIndices = nullptr;  // valid only while the indices are written
};
