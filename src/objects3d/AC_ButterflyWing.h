// A wing's animator: the body's animator sets its matrix and cull flag every frame before the
// wing's frame is updated.
#pragma once

#include "base/Matrix.h"
#include "render/DS_AnimationBase.h"
#include "render/DS_Frame.h"

class AC_ButterflyWing : public DS_AnimationBase {
 public:
  void Animate(DS_Frame& frame) override {
    frame.combined = frame.local * wingMatrix;
    frame.cullCounterClockwise = cullFlag;
  }

  base::Matrix wingMatrix = base::MatrixIdentity();  // identity until the body first moves
  bool cullFlag = false;
};
