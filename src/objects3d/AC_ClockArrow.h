// A clock hand's animator: the hand turns about the dial's centre to the local time from the
// process's local clock. There is no second hand; the minute hand moves with the seconds.
#pragma once

#include "render/DS_AnimationBase.h"

class AC_ClockArrow : public DS_AnimationBase {
 public:
  explicit AC_ClockArrow(bool hourHand) : hourFlag(hourHand ? 1 : 0) {}

  // combined = local x RY(angle). A time that cannot be read keeps the last angle (12 o'clock
  // before the first read).
  void Animate(DS_Frame& frame) override;

  unsigned char hourFlag;  // 1 hour hand, 0 minute hand
  float angle = 0;         // degrees clockwise from 12
};
