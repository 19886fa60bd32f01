// One draw list of the 3D objects: a mesh and a texture, and the frames that show them, each
// at its combined matrix and cull flag. The layer draws it through its mesh-list record, which
// Draw rewrites from the frames (without allocating once it has its size).
#pragma once

#include <vector>

#include "gfx/Mesh.h"
#include "layers/DrawRecords.h"
#include "render/DS_Frame.h"

class DS_ABRender;
class DS_FileLink3;

struct MeshFrameList {
  // The mesh from the document's resource manager (32-byte vertices), the texture as frame 0
  // of the link's picture; nothing when there is no manager.
  void Load(const DS_FileLink3& meshLink, const DS_FileLink3& textureLink);
  // Whether the mesh can be drawn at all: a mesh with vertices and a bounding sphere.
  bool Drawable() const { return mesh.vertices && mesh.vertexCount > 0 && mesh.faceCount > 0; }

  // Through DrawMeshList, or DrawTwoSidedMeshList; nothing without parts or a drawable mesh.
  void Draw(DS_ABRender& layer, bool twoSided = false);

  gfx::Mesh mesh;  // buffers, counts and the bounding sphere
  gfx::TexturePtr texture;
  bool translucent = false;
  std::vector<DS_Frame*> parts;  // not owned

 private:
  MeshPartList record_;
};
