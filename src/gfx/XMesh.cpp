// Fills device buffers from a parsed X file.
#include "gfx/XMesh.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "gfx/XMeshParser.h"

namespace gfx {

Mesh CreateXMesh(Device& device, std::span<const std::byte> bytes, std::uint32_t vertexSize) {
  const auto data = ParseXMesh(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  // Sizes above 4096 bytes per vertex are refused, which together with the parser's limit of 65536
  // vertices keeps vertexCount * vertexSize within 32 bits. Every failure returns an empty Mesh.
  if (!data || data->vertices.empty() || vertexSize == 0 || vertexSize > 4096) return {};
  const auto vertexCount = static_cast<std::uint32_t>(data->vertices.size());
  const auto faceCount = static_cast<std::uint32_t>(data->indices.size() / 3);

  Mesh mesh;
  mesh.indices =
      device.CreateIndexBuffer({faceCount * 6, UsageBit::WriteOnly, Format::Index16, Pool::Managed});
  mesh.vertices =
      device.CreateVertexBuffer({vertexCount * vertexSize, UsageBit::WriteOnly, {}, Pool::Managed});
  if (!mesh.indices || !mesh.vertices) return {};
  {
    BufferLock<IndexBuffer> lock(*mesh.indices);
    if (!lock) return {};
    std::memcpy(lock.data(), data->indices.data(), std::size_t{faceCount} * 6);
  }
  {
    BufferLock<VertexBuffer> lock(*mesh.vertices);
    if (!lock) return {};
    auto* out = static_cast<std::byte*>(lock.data());
    // Zeroing first leaves the bytes past MeshVertex at zero when vertexSize is larger.
    std::memset(out, 0, std::size_t{vertexCount} * vertexSize);
    // With vertexSize 24, each vertex keeps only the first 24 bytes of its MeshVertex.
    const std::size_t copied = std::min<std::size_t>(vertexSize, sizeof(MeshVertex));
    for (std::uint32_t i = 0; i < vertexCount; ++i) {
      std::memcpy(out + std::size_t{i} * vertexSize, &data->vertices[i], copied);
    }
  }
  // Counts and bounds are set only after both buffers were filled; any earlier failure returns an
  // empty Mesh instead.
  mesh.vertexCount = vertexCount;
  mesh.faceCount = faceCount;
  mesh.center = data->center;
  mesh.radius = data->radius;
  return mesh;
}

}  // namespace gfx
