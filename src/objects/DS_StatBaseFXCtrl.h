// A single effect sprite at a position, with a box size for families that draw into a box of
// their own (static text). Its runtime object is a DS_FXObj.
#pragma once

#include <cstdint>
#include <memory>

#include "base/Vector.h"
#include "objects/DS_BaseFXCtrl.h"
#include "parameters/MediaParamT.h"

class DS_StatBaseFXCtrl : public DS_BaseFXCtrl {
 public:
  static constexpr document::BasePart kPart{u"DS_StatBaseFXCtrl", 2};

  // The position starts at the picture's centre.
  DS_StatBaseFXCtrl();

  std::shared_ptr<DS_ABObj> CreateObject() override;

  // This level's part: the position, from version 2 the box, then the base level's part.
  void DescribeStatFields(FieldVisitor& fields);

  MediaParamT<base::Vector3> fxPosition;
  MediaParamT<std::uint32_t> boxHeight{0};  // pixels
  MediaParamT<std::uint32_t> boxWidth{0};   // pixels
};
