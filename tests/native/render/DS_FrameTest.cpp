// Transforms down a frame tree: own matrix or animator, then the parent's, then the children.
#include "render/DS_Frame.h"

#include <gtest/gtest.h>

namespace {

// Sets the combined matrix to a scaling by its time.
class ScaleByTime : public DS_AnimationBase {
 public:
  void Animate(DS_Frame& frame) override { frame.combined = base::MatrixScaling(time, time, 1); }
};

TEST(DS_Frame, ChildrenApplyTheirOwnTransformBeforeTheParents) {
  DS_Frame parent, child, grandchild;
  parent.local = base::MatrixTranslation(10, 0, 0);
  child.animator = std::make_unique<ScaleByTime>();
  child.animator->SetTime(2);
  grandchild.local = base::MatrixTranslation(0, 1, 0);
  parent.children = {&child};
  child.children = {&grandchild};

  parent.UpdateTransform();
  const base::Vector3 point = base::TransformCoord({1, 0, 0}, grandchild.combined);
  // (1, 0) moved up by 1, scaled by 2, moved right by 10.
  EXPECT_EQ((base::Vector3{12, 2, 0}), point);

  const base::Matrix outer = base::MatrixScaling(0.5f, 0.5f, 1);
  parent.UpdateTransform(&outer);
  EXPECT_EQ((base::Vector3{6, 1, 0}), base::TransformCoord({1, 0, 0}, grandchild.combined));
}

}  // namespace
