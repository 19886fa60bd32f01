// The placed generator's stored part.
#include "render/DS_StaticGenerator.h"

#include "parameters/ParamFields.h"

// The centre is this level's only own field. DescribeTexFields then handles the
// DS_TexParticleGenerator part, which chains on to the generator part.
void DS_StaticGenerator::DescribeStaticFields(FieldVisitor& fields) {
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] { parameters::DescribeParam(fields, "center", center, parameters::Assign::Direct); },
      DS_TexParticleGenerator::kPart, [&] { DescribeTexFields(fields); });
}
