// The effect systems of a single positioned sprite (explosion, static text): a level that stores
// no fields of its own.
#pragma once

#include "objects/DS_FXParticleSystemCtrl.h"

class DS_BaseFXCtrl : public DS_FXParticleSystemCtrl {
 public:
  static constexpr document::BasePart kPart{u"DS_BaseFXCtrl", 1};

  // This level's part: nothing of its own, then the effect part.
  void DescribeBaseFXFields(FieldVisitor& fields) {
    document::DescribeBasePart(fields, DS_FXParticleSystemCtrl::kPart, [&] { DescribeFXFields(fields); });
  }
};
