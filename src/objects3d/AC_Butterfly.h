// A butterfly's animator: flapping or gliding flight with random decisions, kept inside the
// view rectangle, at the constructor clone's clock and size. It sets both wings' matrices.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "base/Matrix.h"
#include "base/Vector.h"
#include "objects3d/AC_ButterflyWing.h"
#include "objects3d/ChaseValue.h"
#include "parameters/DS_FunLightCtrl.h"
#include "render/DS_AnimationBase.h"

class DS_ButterflyConstructor;

class AC_Butterfly : public DS_AnimationBase {
 public:
  // Starts at a random point of the view with a random heading (in that order of rand()).
  explicit AC_Butterfly(DS_ButterflyConstructor& constructor);
  AC_Butterfly(const AC_Butterfly&) = delete;
  AC_Butterfly& operator=(const AC_Butterfly&) = delete;

  void Animate(DS_Frame& frame) override;

  // The wing animators, for the wing frames that own them; leftWing and rightWing keep
  // pointing at them.
  std::array<std::unique_ptr<AC_ButterflyWing>, 2> TakeWings() { return std::move(wings_); }

  DS_ButterflyConstructor& constructor;
  AC_ButterflyWing* leftWing;
  AC_ButterflyWing* rightWing;
  float wingAngle = 0;     // degrees
  float wingSpeed = 100;   // degrees per unit, signed
  float wingTop = 55;      // upper turning point of the flap
  float wingBottom = -55;  // lower turning point
  base::Vector3 position;
  ChaseValue climb{50, 50, 250};  // pixels per unit, positive moves down the picture
  ChaseValue heading;             // degrees about y: 0 toward +x, 180 and -180 toward -x
  ChaseValue bank{0, 0, 50};      // roll in degrees about z
  ChaseValue speed{50, 50, 350};  // pixels per unit
  base::Matrix pitchMatrix;
  base::Matrix mirrorMatrix;
  base::Matrix sizeMatrix;
  int mode = 0;  // 0 flapping, 1 gliding
  int targetMode = 0;
  float decisionTime = 0;

 private:
  void SizeChanged(std::uint32_t size);
  void Flap(float dt);
  void KeepInView();
  void ChangeMode();
  void Decide(float now);

  std::array<std::unique_ptr<AC_ButterflyWing>, 2> wings_;
  DS_FunLightCtrl<std::uint32_t, AC_Butterfly> sizeObserver_;
};
