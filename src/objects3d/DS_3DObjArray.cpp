// The 3D runtime object: instances by count, frame move, drawing and markers.
#include "objects3d/DS_3DObjArray.h"

#include <algorithm>
#include <array>

#include "layers/DS_ABRender.h"
#include "render/PlacementMarker.h"
#include "resources/RenderDevice.h"

// objects_ is taken before the clone moves into DS_ABObj::constructor, so it points at the owned
// clone. Draw lists are set up before the first CountChanged so that they can be filled.
DS_3DObjArray::DS_3DObjArray(std::unique_ptr<DS_3D_Obj_Ctrl> clone)
    : objects_(clone.get()), countObserver_(this, &DS_3DObjArray::CountChanged) {
  constructor = std::move(clone);
  objects_->SetUpDrawLists(lists_);
  countObserver_.Attach(&objects_->count);
  CountChanged(objects_->count.Value());
}

// The trees (and their animators, which observe the clone) go before the clone.
DS_3DObjArray::~DS_3DObjArray() {
  // The lists are emptied before the trees are freed, so they never hold frames that are gone.
  for (MeshFrameList& list : lists_) list.parts.clear();
  roots_.clear();
}

void DS_3DObjArray::CountChanged(std::uint32_t) {
  // A stored count above the cap builds only kMaxInstances; for example, 5000 builds 1000.
  const std::size_t wanted = objects_->InstanceCount();
  while (roots_.size() < wanted) roots_.push_back(objects_->NewObjectFrame());
  while (roots_.size() > wanted) roots_.pop_front();
  objects_->FillDrawLists(roots_, lists_);
}

void DS_3DObjArray::FrameMove(float seconds) {
  // The clock advances first, so animators reading step and animationTime during UpdateTransform
  // see this frame's values.
  objects_->AdvanceTime(seconds);
  for (const auto& root : roots_) {
    if (root) root->UpdateTransform();
  }
}

void DS_3DObjArray::Render(DS_ABRender& layer) {
  if (objects_->size.Value() == 0) return;  // a size of 0 shows nothing
  for (MeshFrameList& list : lists_) list.Draw(layer);
}

bool DS_3DObjArray::HitTest(std::int32_t x, std::int32_t y) {
  return objects_->HitTest(static_cast<float>(x), static_cast<float>(y));
}

void DS_3DObjArray::DrawMarkers(DS_ABRender& layer, int mode) {
  std::array<PlacementVertex, 4> quad;
  objects_->GetPlacementQuad(quad);
  // The first flag comes from the class's marker kind; the second is whether the mode is nonzero.
  DrawPlacementMarker(layer, quad, objects_->MarkerMode(mode) != 0, mode != 0);
}
