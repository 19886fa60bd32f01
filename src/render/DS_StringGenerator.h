// A picture generator stretched between two points.
#pragma once

#include "base/Vector.h"
#include "parameters/MediaParamT.h"
#include "render/DS_TexParticleGenerator.h"

class DS_StringGenerator : public DS_TexParticleGenerator {
 public:
  static constexpr document::BasePart kPart{u"DS_StringGenerator", 1};

  // This level's fields (the body of its part kPart), then the picture generator part.
  void DescribeStringFields(FieldVisitor& fields);

  MediaParamT<base::Vector3> startPoint;  // picture pixels
  MediaParamT<base::Vector3> endPoint;
};
