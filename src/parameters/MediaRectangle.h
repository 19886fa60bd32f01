// A rectangle in picture pixels: left, right, top and bottom with undo, and a centre without.
// Its stored form is its description (parameters::DescribeRectangle).
#pragma once

#include "parameters/MediaParam.h"
#include "parameters/MediaParamT.h"
#include "parameters/MediaParamTB.h"

class MediaRectangle : public MediaParam {
 public:
  MediaRectangle() = default;
  MediaRectangle(const MediaRectangle&) = default;

  MediaParamT<int> left;
  MediaParamT<int> right;
  MediaParamT<int> top;
  MediaParamT<int> bottom;
  MediaParamTB<int> centerX;
  MediaParamTB<int> centerY;
};
