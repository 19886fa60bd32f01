// Reads the text form of X files into 32-byte vertices (position, normal, texture coordinate)
// and 16-bit triangle indices, with the sphere that bounds them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/Vector.h"

namespace gfx {

struct MeshVertex {
  base::Vector3 position;
  base::Vector3 normal;
  float u = 0;
  float v = 0;
};
static_assert(sizeof(MeshVertex) == 32);

struct XMeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;  // three per face
  base::Vector3 center;
  float radius = 0;
};

// The first Mesh of the file (inside frames or not); polygons become fans of triangles,
// normals are computed when the file has none, materials are skipped. Nothing for a file that
// is not a well-formed text X file or whose mesh needs more than 16-bit indices.
std::optional<XMeshData> ParseXMesh(std::string_view text);

}  // namespace gfx
