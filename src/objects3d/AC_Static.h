// The clock dial's animator: the dial's size and place from the clone's size and clock
// rectangle, following both as they change (an editor changes them).
#pragma once

#include <cstdint>

#include "base/Matrix.h"
#include "parameters/DS_FunLightCtrl.h"
#include "parameters/DS_FunLightCtrl2.h"
#include "render/DS_AnimationBase.h"

class DS_ClockConstructor;

class AC_Static : public DS_AnimationBase {
 public:
  explicit AC_Static(DS_ClockConstructor& constructor);
  AC_Static(const AC_Static&) = delete;
  AC_Static& operator=(const AC_Static&) = delete;

  // combined = size x local x position.
  void Animate(DS_Frame& frame) override;

  DS_ClockConstructor& constructor;
  base::Matrix sizeMatrix;
  base::Matrix positionMatrix;

 private:
  void SizeChanged(std::uint32_t size);
  void RectangleChanged();

  DS_FunLightCtrl<std::uint32_t, AC_Static> sizeObserver_;
  DS_FunLightCtrl2<AC_Static> rectangleObserver_;
};
