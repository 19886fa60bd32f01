// A rectangle in picture pixels: left, right, top and bottom with undo, and a centre without.
#pragma once

#include "document/DS_IOF_Virtual.h"
#include "parameters/MediaParam.h"
#include "parameters/MediaParamT.h"
#include "parameters/MediaParamTB.h"

class MediaRectangle : public MediaParam {
 public:
  MediaRectangle() = default;
  MediaRectangle(const MediaRectangle&) = default;

  // Six 32-bit values straight into the parts, in the order left, right, top, bottom, centre x,
  // centre y; nobody is told.
  void Read(DS_IOF_Virtual* stream);
  void Write(DS_IOF_Virtual* stream) const;

  MediaParamT<int> left;
  MediaParamT<int> right;
  MediaParamT<int> top;
  MediaParamT<int> bottom;
  MediaParamTB<int> centerX;
  MediaParamTB<int> centerY;
};
