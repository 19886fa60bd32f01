// The runtime object of a drifting field: one mesh and picture made from the embedded files,
// and one frame per piece with its leaf animator. The pieces are drawn from both sides.
#pragma once

#include <memory>
#include <vector>

#include "objects3d/DS_3D_in_2D_array_Constructor.h"
#include "objects3d/MeshFrameList.h"
#include "render/DS_ABObj.h"

class DS_3D_in_2D_array : public DS_ABObj {
 public:
  // Takes the clone: makes the mesh and picture and the clone's count of pieces.
  explicit DS_3D_in_2D_array(std::unique_ptr<DS_3D_in_2D_array_Constructor> clone);
  ~DS_3D_in_2D_array() override;

  // Nothing for a size of 0 or a mesh without vertices or radius.
  void Render(DS_ABRender& layer) override;
  void DrawMarkers(DS_ABRender&, int) override {}
  // Publishes the time as streamTime, then moves every piece.
  void FrameMove(float seconds) override;
  void OnDeviceReset() override {}

  DS_3D_in_2D_array_Constructor& Pieces() const { return *pieces_; }
  MeshFrameList& List() { return list_; }
  const std::vector<std::unique_ptr<DS_Frame>>& Frames() const { return frames_; }

 private:
  DS_3D_in_2D_array_Constructor* pieces_;  // the clone, owned through DS_ABObj::constructor
  DS_Frame listFrame_;                     // the list's own transform: the pieces' parent
  MeshFrameList list_;
  std::vector<std::unique_ptr<DS_Frame>> frames_;
};
