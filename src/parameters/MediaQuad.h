// A quadrilateral of four corner points; corners 0 and 1 are one side, 2 and 3 the opposite.
// Its stored form is its description (parameters::DescribeQuad).
#pragma once

#include <array>

#include "base/Vector.h"
#include "parameters/MediaParam.h"
#include "parameters/MediaParamTB.h"

class MediaQuad : public MediaParam {
 public:
  MediaQuad() = default;
  MediaQuad(const MediaQuad&) = default;

  // The axis-aligned quad of width by height around `center`, at the centre's depth: corners
  // left-top, left-bottom, right-top, right-bottom (y grows downward).
  void SetFromCenter(const base::Vector3& center, float width, float height);

  std::array<MediaParamTB<base::Vector3>, 4> corners;
};
