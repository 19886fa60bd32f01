// A transform node: the matrix the layer draws its geometry with, computed from the frame's own
// matrix or its animator and passed down to its children.
#pragma once

#include <memory>
#include <vector>

#include "base/Matrix.h"
#include "render/DS_AnimationBase.h"

class DS_Frame {
 public:
  DS_Frame() = default;
  DS_Frame(const DS_Frame&) = delete;
  DS_Frame& operator=(const DS_Frame&) = delete;
  virtual ~DS_Frame() = default;

  // combined = the animator's result, else local; then times the parent (applied after); then
  // every child with combined as its parent.
  void UpdateTransform(const base::Matrix* parent = nullptr);

  base::Matrix combined = base::MatrixIdentity();
  base::Matrix local = base::MatrixIdentity();
  std::unique_ptr<DS_AnimationBase> animator;
  bool cullCounterClockwise = true;  // mesh parts: the cull mode the layer draws them with
  std::vector<DS_Frame*> children;   // not owned
};
