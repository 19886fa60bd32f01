// A constructor placed on the layer's picture: its view rectangle in pixels and as fractions
// of the picture (kept in step both ways), its speed and the clamped, speed-scaled clock that
// every descendant animates with.
#pragma once

#include <array>
#include <cstdint>

#include "base/Vector.h"
#include "objects/DS_ABObj_Constructor.h"
#include "parameters/DS_FunLightCtrl.h"
#include "parameters/MediaParamT.h"
#include "parameters/MediaRectangle.h"

// A vertex of the placement quad: position in picture pixels and a texture coordinate.
struct PlacementVertex {
  float x = 0, y = 0, z = 0;
  float u = 0, v = 0;
};

class DS_ViewObjCtrl : public DS_ABObj_Constructor {
 public:
  static constexpr document::BasePart kPart{u"DS_ViewObjCtrl", 2};

  struct PictureSize {
    float width = 0;
    float height = 0;
  };

  // The view edges in picture pixels.
  struct ViewEdges {
    float left = 0, right = 0, top = 0, bottom = 0;
  };

  DS_ViewObjCtrl();
  // Copies the name, rectangle, fractions, flag and speed; the copy binds its own edge
  // observers, takes its edges from the fractions and starts its clock at 0.
  DS_ViewObjCtrl(const DS_ViewObjCtrl& other);
  DS_ViewObjCtrl& operator=(const DS_ViewObjCtrl&) = delete;
  ~DS_ViewObjCtrl() override;

  // Slot 10: the view rectangle in picture pixels as four strip corners (left-bottom,
  // left-top, right-bottom, right-top) with their texture coordinates.
  virtual void GetPlacementQuad(std::array<PlacementVertex, 4>& quad) const;
  // Slot 11: only static objects can be hit.
  virtual bool HitTest(float x, float y);

  // The per-frame clock; `seconds` is absolute time.
  void AdvanceTime(float seconds);
  // Edges from the fractions, for the current picture size.
  void UpdateLayout();
  base::Vector3 RandomPointInView() const;
  // The same over the rectangle shrunk by a sprite's half extents.
  base::Vector3 RandomPointInViewInset(float halfWidth, float halfHeight) const;

  float LeftEdge() const { return viewLeft * Picture().width; }
  float RightEdge() const { return viewRight * Picture().width; }
  float TopEdge() const { return viewTop * Picture().height; }
  float BottomEdge() const { return viewBottom * Picture().height; }
  // The edges as AdvanceTime found them (and as every layout or rectangle change since left
  // them): what particle updates test against, without asking the picture size per particle.
  const ViewEdges& FrameEdges() const { return frameEdges_; }

  // The picture size the process's layer published; every conversion between fractions and
  // pixels uses it.
  static PictureSize Picture();

  // This level's fields (the body of its part kPart): rectangle, fractions, flag, speed, then
  // the constructor's part.
  void DescribeViewFields(FieldVisitor& fields);

  MediaRectangle viewRect;
  MediaParamT<std::uint32_t> speed{50};  // 50 = normal speed, 100 = double
  bool flag = false;                     // kept for the editor; playback does not consult it
  float viewLeft = 0, viewRight = 1, viewTop = 0, viewBottom = 1;

  float step = 0;                 // speed-scaled step of this frame
  float animationTime = 0;        // accumulated speed-scaled time
  float rawStep = 0;              // unscaled clamped step of this frame
  float lastTime = 0;             // time given to the previous AdvanceTime
  std::uint32_t frameNumber = 0;  // counts AdvanceTime calls: tells one frame from the next

 private:
  using EdgeObserver = DS_FunLightCtrl<int, DS_ViewObjCtrl>;

  void BindEdges();
  void LeftChanged(int left);
  void RightChanged(int right);
  void TopChanged(int top);
  void BottomChanged(int bottom);
  void TakeFrameEdges();

  ViewEdges frameEdges_;
  std::array<EdgeObserver, 4> edgeObservers_;
};
