// The two-point generator's stored part.
#include "render/DS_StringGenerator.h"

#include "parameters/ParamFields.h"

// The two points come first as this level's own fields. The DS_TexParticleGenerator part follows
// directly through DescribeTexFields, with no DS_StaticGenerator level, so no centre is stored
// here.
void DS_StringGenerator::DescribeStringFields(FieldVisitor& fields) {
  using parameters::Assign;
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        parameters::DescribeParam(fields, "startPoint", startPoint, Assign::Direct);
        parameters::DescribeParam(fields, "endPoint", endPoint, Assign::Direct);
      },
      DS_TexParticleGenerator::kPart, [&] { DescribeTexFields(fields); });
}
