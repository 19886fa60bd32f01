// The falling-code layer's stored fields.
#include "layers/DS_MatrixCodeLight.h"

#include "parameters/CompositeFields.h"
#include "parameters/ParamFields.h"
#include "resources/LinkFields.h"

// The fields are visited in a fixed order. glyphPicture is visited only from version 2, so data of
// an older version keeps the glyph link's default.
void DS_MatrixCodeLight::Describe(FieldVisitor& fields) {
  using parameters::Assign;
  using parameters::DescribeColorValue;
  using parameters::DescribeIntAsULong;
  using parameters::DescribeParam;
  DescribeParam(fields, "cellSize", cellSize, Assign::Direct);
  DescribeParam(fields, "speed", speed, Assign::Direct);
  DescribeParam(fields, "sparkleCount", sparkleCount, Assign::Direct);
  DescribeIntAsULong(fields, "flicker", flicker);
  DescribeIntAsULong(fields, "backgroundMode", backgroundMode);
  DescribeIntAsULong(fields, "spawnMode", spawnMode);
  DescribeColorValue(fields, "trailColor", trailColor);
  DescribeColorValue(fields, "headColor", headColor);
  DescribeParam(fields, "transparency", transparency, Assign::Notify);
  if (fields.Version() >= 2) resources::DescribeLink(fields, "glyphPicture", glyphLink);
  DescribeLayerPart(fields);
}
