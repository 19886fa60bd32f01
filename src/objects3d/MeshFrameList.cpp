// Loading a draw list's mesh and texture and handing its frames to the layer.
#include "objects3d/MeshFrameList.h"

#include "layers/DS_ABRender.h"
#include "resources/DS_DocResManager.h"

namespace {
constexpr std::uint32_t kMeshVertexSize = 32;
}

void MeshFrameList::Load(const DS_FileLink3& meshLink, const DS_FileLink3& textureLink) {
  DS_DocResManager* manager = DS_DocResManager::Current();
  // Without a resource manager, the mesh and texture are left as they were.
  if (!manager) return;
  const DocTexture& picture = manager->GetTexture(textureLink);
  // A picture with no frames gives a null texture rather than failing.
  texture = picture.frames.empty() ? nullptr : picture.frames.front();
  mesh = manager->GetMesh(meshLink, kMeshVertexSize);
}

void MeshFrameList::Draw(DS_ABRender& layer, bool twoSided) {
  // An empty list or an undrawable mesh skips the layer call entirely.
  if (parts.empty() || !Drawable()) return;
  record_.texture = texture;
  record_.translucent = translucent;
  // resize keeps the record's capacity, so same-sized lists reuse it frame after frame.
  record_.parts.resize(parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    DrawGeometry& geometry = record_.parts[i].geometry;
    geometry.vertices = mesh.vertices;
    geometry.indices = mesh.indices;
    geometry.vertexCount = mesh.vertexCount;
    geometry.primitiveType = gfx::PrimitiveType::TriangleList;
    geometry.primitiveCount = mesh.faceCount;
    // Each part reuses the same mesh buffers, and only the transform and cull flag change per
    // frame.
    geometry.transform = parts[i]->combined;
    record_.parts[i].mirrored = parts[i]->cullCounterClockwise;
  }
  // The two-sidedness is chosen per call; Load does not store it.
  if (twoSided) {
    layer.DrawTwoSidedMeshList(record_);
  } else {
    layer.DrawMeshList(record_);
  }
}
