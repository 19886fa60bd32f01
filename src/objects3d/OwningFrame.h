// A frame that owns the children it passes its transform to: the root of one 3D object's
// frame tree, deleted with its whole tree (and every animator in it).
#pragma once

#include <memory>
#include <vector>

#include "render/DS_Frame.h"

class OwningFrame : public DS_Frame {
 public:
  // Appends the child after those added before; returns it.
  DS_Frame& AddChild(std::unique_ptr<DS_Frame> child) {
    children.push_back(child.get());
    owned_.push_back(std::move(child));
    return *children.back();
  }

 private:
  std::vector<std::unique_ptr<DS_Frame>> owned_;
};
