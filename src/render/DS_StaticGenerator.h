// A picture generator placed at one point.
#pragma once

#include "base/Vector.h"
#include "parameters/MediaParamT.h"
#include "render/DS_TexParticleGenerator.h"

class DS_StaticGenerator : public DS_TexParticleGenerator {
 public:
  static constexpr document::BasePart kPart{u"DS_StaticGenerator", 1};

  // This level's fields (the body of its part kPart), then the picture generator part.
  void DescribeStaticFields(FieldVisitor& fields);

  MediaParamT<base::Vector3> center;  // picture pixels
};
