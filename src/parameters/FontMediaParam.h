// The description of a font: height, weight, italic flag and face name.
#pragma once

#include <cstdint>

#include "base/WideString.h"
#include "document/DS_IOF_Virtual.h"
#include "parameters/MediaParam.h"

class FontMediaParam : public MediaParam {
 public:
  FontMediaParam() = default;
  FontMediaParam(const FontMediaParam& other) = default;

  // Height and italic as unsigned-long values, weight as unsigned int, then the face name; an
  // empty stored face name keeps the current one. Nobody is told.
  void Read(DS_IOF_Virtual* stream);
  void Write(DS_IOF_Virtual* stream) const;

  std::int32_t height = 32;
  std::uint32_t weight = 700;
  // 0 is upright.
  std::int32_t italic = 0;
  base::ds_string faceName = u"Arial";
};
