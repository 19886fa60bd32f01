// One drifting piece's motion: its place on the picture drifts along the shared direction,
// weaving across it by its own factor, and wraps round to the opposite edge when it leaves.
#pragma once

#include "base/Matrix.h"
#include "objects3d/DriftParams.h"
#include "render/DS_AnimationBase.h"

class DS_SreamAnim : public DS_AnimationBase {
 public:
  // A random place on the picture (x drawn before y), a drift factor and a speed factor.
  explicit DS_SreamAnim(const DriftParams& params);

  // The drift step alone: combined = local x P.
  void Animate(DS_Frame& frame) override;

  // Moves P by this frame's drift at streamTime (a step of at most 0.2 s).
  void Drift();

  float X() const { return position(3, 0); }
  float Y() const { return position(3, 1); }

  base::Matrix position;  // P = T(x, y, 0)
  float drift = 0;        // f, in [-1, 1]
  float lastChangeTime = 0;
  float speedFactor = 0;
  float lastTime = 0;
  float dt = 0;
  const DriftParams& params;
};
