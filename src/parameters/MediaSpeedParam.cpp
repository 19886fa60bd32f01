// The clock of a speed parameter.
#include "parameters/MediaSpeedParam.h"

#include <algorithm>

void MediaSpeedParam::Advance(double time) {
  if (lastTime_ > time) lastTime_ = time;
  lastStep_ = std::min(time - lastTime_, kLongestStep) * Speed();
  accumulated_ += lastStep_;
  lastTime_ = time;
}
