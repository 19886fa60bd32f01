// The runtime object of a 3D object: one frame tree per instance, following the clone's count,
// and the draw lists the layer draws the frames with.
#pragma once

#include <cstdint>
#include <memory>

#include "objects3d/DS_3D_Obj_Ctrl.h"
#include "parameters/DS_FunLightCtrl.h"
#include "render/DS_ABObj.h"

class DS_3DObjArray : public DS_ABObj {
 public:
  // Takes the clone: sets up its draw lists and builds its instances.
  explicit DS_3DObjArray(std::unique_ptr<DS_3D_Obj_Ctrl> clone);
  ~DS_3DObjArray() override;

  void Render(DS_ABRender& layer) override;
  // Shades the constructor's placement quad.
  void DrawMarkers(DS_ABRender& layer, int mode) override;
  // The clone's clock, then every tree's transforms.
  void FrameMove(float seconds) override;
  void OnDeviceReset() override {}
  bool HitTest(std::int32_t x, std::int32_t y) override;

  DS_3D_Obj_Ctrl& Objects() const { return *objects_; }
  const FrameTrees& Roots() const { return roots_; }
  DrawLists& Lists() { return lists_; }

 private:
  void CountChanged(std::uint32_t count);

  DS_3D_Obj_Ctrl* objects_;  // the clone, owned through DS_ABObj::constructor
  FrameTrees roots_;
  DrawLists lists_;
  DS_FunLightCtrl<std::uint32_t, DS_3DObjArray> countObserver_;
};
