// Passing transforms down a frame tree.
#include "render/DS_Frame.h"

void DS_Frame::UpdateTransform(const base::Matrix* parent) {
  if (animator) {
    animator->Animate(*this);
  } else {
    combined = local;
  }
  if (parent) combined = combined * *parent;
  for (DS_Frame* child : children) {
    // Children get this frame's finished matrix, so each child is updated after its parent; null
    // entries are skipped.
    if (child) child->UpdateTransform(&combined);
  }
}
