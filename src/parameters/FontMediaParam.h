// The description of a font: height, weight, italic flag and face name. Its stored form is its
// field description (parameters::DescribeFont).
#pragma once

#include <cstdint>

#include "base/WideString.h"
#include "parameters/MediaParam.h"

class FontMediaParam : public MediaParam {
 public:
  FontMediaParam() = default;
  FontMediaParam(const FontMediaParam& other) = default;

  std::int32_t height = 32;
  std::uint32_t weight = 700;
  // 0 is upright.
  std::int32_t italic = 0;
  base::ds_string faceName = u"Arial";
};
