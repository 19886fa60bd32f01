// An indexed mesh of n sprite quads: 4n vertices and 6n 16-bit indices in the managed pool,
// drawn as a list of 2n triangles.
#pragma once

#include <algorithm>
#include <cstdint>

#include "render/DS_IndexedMesh.h"
#include "resources/RenderDevice.h"

// 16-bit indices reach 65,536 vertices: four a sprite.
inline constexpr std::uint32_t kMaxSprites = 16384;

template <class Vertex>
class DS_SpriteArrayT : public DS_IndexedMesh<Vertex> {
 public:
  // (Re)creates both buffers for n quads (at most kMaxSprites) on the render device. A buffer
  // that cannot be made stays null, and so does everything drawn from it.
  void ResizeSprites(std::uint32_t n) {
    n = std::min(n, kMaxSprites);
    this->ReleaseVertices();
    this->indexBuffer.reset();
    this->primitiveType = gfx::PrimitiveType::TriangleList;
    this->triangleCount = 2 * n;
    this->primitiveCount = 2 * n;
    gfx::Device* device = resources::RenderDevice();
    if (!device || n == 0) return;
    const std::uint64_t vertexBytes = std::uint64_t{4} * n * sizeof(Vertex);
    this->vertexBuffer = device->CreateVertexBuffer({.size = static_cast<std::uint32_t>(vertexBytes),
                                                     .usage = gfx::Usage(gfx::UsageBit::WriteOnly),
                                                     .fvf = Vertex::kFvf,
                                                     .pool = gfx::Pool::Managed});
    if (this->vertexBuffer) this->vertexCount = 4 * n;
    const std::uint64_t indexBytes = std::uint64_t{6} * n * sizeof(std::uint16_t);
    this->indexBuffer = device->CreateIndexBuffer({.size = static_cast<std::uint32_t>(indexBytes),
                                                   .usage = gfx::Usage(gfx::UsageBit::WriteOnly),
                                                   .format = gfx::Format::Index16,
                                                   .pool = gfx::Pool::Managed});
    if (!this->indexBuffer) return;
    gfx::BufferLock<gfx::IndexBuffer> lock(*this->indexBuffer);
    if (!lock) return;
    this->lockedIndices = static_cast<std::uint16_t*>(lock.data());
    std::uint16_t* index = this->lockedIndices;
    for (std::uint32_t j = 0; j < n; ++j) {
      const auto first = static_cast<std::uint16_t>(4 * j);
      const std::uint16_t quad[6] = {first,
                                     static_cast<std::uint16_t>(first + 1),
                                     static_cast<std::uint16_t>(first + 2),
                                     static_cast<std::uint16_t>(first + 2),
                                     static_cast<std::uint16_t>(first + 1),
                                     static_cast<std::uint16_t>(first + 3)};
      index = std::copy(std::begin(quad), std::end(quad), index);
    }
    this->lockedIndices = nullptr;
  }
};
