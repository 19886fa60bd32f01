// A direction given as an angle in degrees, with the x and y axes rotated by it about z.
#pragma once

#include "base/Vector.h"
#include "parameters/MediaParamT.h"

class MediaDirection : public MediaParamT<unsigned int> {
 public:
  explicit MediaDirection(unsigned int degrees = 0) : MediaParamT<unsigned int>(degrees) {}

  // Worked out from the current angle on each call, so they never lag behind a change of it.
  base::Vector4 AxisX() const;
  base::Vector4 AxisY() const;
};
