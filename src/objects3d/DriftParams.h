// The motion settings that every piece of a drifting field shares.
#pragma once

#include <cstdint>

#include "base/Vector.h"
#include "parameters/MediaParamT.h"

struct DriftParams {
  DriftParams() { SetDirection(0); }

  // d0 = (cos a, -sin a) and d1 = (-sin a, -cos a) on the picture (y down): a = 0 drifts to
  // the right, 270 down.
  void SetDirection(std::int32_t degrees);

  MediaParamT<std::uint32_t> size{0};  // a piece's diameter in pixels
  std::int32_t direction = 0;          // degrees counter-clockwise
  base::Vector3 d0;                    // the drift
  base::Vector3 d1;                    // across the drift
  MediaParamT<std::uint32_t> speed{50};
  MediaParamT<std::uint32_t> sway{0};
  MediaParamT<std::uint32_t> changeRate{0};
  MediaParamT<std::uint32_t> spinSpeed{100};
};
