// A slide's runtime object: made from an object constructor, drawn through the layer, moved
// every frame. It owns the clone of the constructor it was made from. Its operations are in
// their fixed slot order.
#pragma once

#include <cstdint>
#include <memory>

#include "objects/DS_ABObj_Constructor.h"

class DS_ABRender;

class DS_ABObj {
 public:
  DS_ABObj() = default;
  explicit DS_ABObj(std::unique_ptr<DS_ABObj_Constructor> clone) : constructor(std::move(clone)) {}
  DS_ABObj(const DS_ABObj&) = delete;
  DS_ABObj& operator=(const DS_ABObj&) = delete;
  virtual ~DS_ABObj() = default;

  virtual void Render(DS_ABRender& layer) = 0;
  virtual void DrawMarkers(DS_ABRender& layer, int mode) = 0;
  virtual void FrameMove(float seconds) = 0;
  virtual void OnDeviceReset() = 0;
  virtual void Slot5(int) {}
  // True when the object draws over what lies behind it through an effect pass.
  virtual bool NeedsBackground() { return false; }
  virtual void Slot7(int) {}
  virtual bool HitTest(std::int32_t, std::int32_t) { return false; }
  // Asks the constructor, with this object.
  virtual int Slot9() { return constructor ? constructor->Slot9(*this) : 0; }

  std::int32_t reserved = 0;
  std::unique_ptr<DS_ABObj_Constructor> constructor;  // the clone this object was made from
  bool visible = true;                                // only visible objects are drawn
};
