// The falling-code layer's stored fields.
#include "layers/DS_MatrixCodeLight.h"

#include "parameters/ParamFields.h"
#include "resources/LinkFields.h"

namespace {

void DescribeIntAsULong(FieldVisitor& fields, const char* name, MediaParamT<int>& param) {
  auto value = static_cast<std::uint32_t>(param.Value());
  fields.ULong(name, value);
  if (fields.Reading()) param.SetValueQuietly(static_cast<int>(value));
}

void DescribeColorValue(FieldVisitor& fields, const char* name, MediaColor& color) {
  auto value = static_cast<std::int32_t>(color.Value());
  fields.Int(name, value);
  if (fields.Reading()) color.SetValueQuietly(static_cast<std::uint32_t>(value));
}

}  // namespace

void DS_MatrixCodeLight::Describe(FieldVisitor& fields) {
  using parameters::Assign;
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
