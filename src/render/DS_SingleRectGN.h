// A generator of one picture in a rectangle around its centre, written once when it is built.
#pragma once

#include "parameters/MediaParamT.h"
#include "parameters/MediaQuad.h"
#include "render/DS_StaticGenerator.h"

class DS_SingleRectGN : public DS_StaticGenerator {
 public:
  static constexpr document::BasePart kPart{u"DS_SingleRectGN", 1};

  // The pictures and effect, then one sprite over the rectangle (colour white, v = 1 at the
  // bottom edge); the rectangle's corners follow it.
  void Build(DS_ParticlesObj& object) override;

  // This level's fields (the body of its part kPart), then the placed generator part.
  void DescribeRectFields(FieldVisitor& fields);

  MediaQuad rectQuad;
  MediaParamT<float> rectWidth{0.0f};
  MediaParamT<float> rectHeight{0.0f};
};
