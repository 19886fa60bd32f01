// The glass-ball layer's stored fields.
#include "layers/DS_GlassBallLight.h"

#include "parameters/CompositeFields.h"
#include "parameters/ParamFields.h"
#include "resources/LinkFields.h"

// Reading and writing both go through this one fixed order, with the layer's own part last, so any
// change to the order or the set of fields changes the stored record's layout.
void DS_GlassBallLight::Describe(FieldVisitor& fields) {
  using parameters::Assign;
  using parameters::DescribeColorValue;
  using parameters::DescribeIntAsULong;
  using parameters::DescribeParam;
  // Every version holds the same fields.
  resources::DescribeLink(fields, "decoration1", decoration1);
  resources::DescribeLink(fields, "decoration2", decoration2);
  resources::DescribeLink(fields, "stand", standLink);
  resources::DescribeLink(fields, "backgroundPicture", backgroundLink);
  DescribeParam(fields, "scrollSpeed", scrollSpeed, Assign::Notify);
  DescribeParam(fields, "ballPosition", ballPosition, Assign::Direct);
  DescribeParam(fields, "ballSize", ballSize, Assign::Direct);
  DescribeParam(fields, "lens", lens, Assign::Direct);
  // The integer switches and modes are stored as unsigned longs.
  DescribeIntAsULong(fields, "switch1", switch1);
  DescribeIntAsULong(fields, "switch2", switch2);
  DescribeIntAsULong(fields, "switch3", switch3);
  DescribeIntAsULong(fields, "backgroundMode", backgroundMode);
  DescribeIntAsULong(fields, "scrollMode", scrollMode);
  DescribeColorValue(fields, "topColor", topColor);
  DescribeColorValue(fields, "bottomColor", bottomColor);
  DescribeLayerPart(fields);
}
