// A quadrilateral of four corner points; corners 0 and 1 are one side, 2 and 3 the opposite.
#pragma once

#include <array>

#include "base/Vector.h"
#include "document/DS_IOF_Virtual.h"
#include "parameters/MediaParam.h"
#include "parameters/MediaParamTB.h"

class MediaQuad : public MediaParam {
 public:
  MediaQuad() = default;
  MediaQuad(const MediaQuad&) = default;

  // The axis-aligned quad of width by height around `center`, at the centre's depth: corners
  // left-top, left-bottom, right-top, right-bottom (y grows downward).
  void SetFromCenter(const base::Vector3& center, float width, float height);

  // Twelve floats straight into the corners: corner 0 x, y, z, then corners 1, 2 and 3.
  void Read(DS_IOF_Virtual* stream);
  void Write(DS_IOF_Virtual* stream) const;

  std::array<MediaParamTB<base::Vector3>, 4> corners;
};
