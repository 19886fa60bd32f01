// The slide's stored fields.
#include "player/DS_SlideContainer.h"

#include "document/ClassRegistry.h"
#include "parameters/ParamFields.h"

using parameters::Assign;
using parameters::DescribeParam;

namespace {

// Each element of the list is a record tagged with its class name, which picks its type from the
// constructor registry, so one list can hold constructors of different classes.
void DescribeConstructors(FieldVisitor& fields, const char* name,
                          std::vector<std::shared_ptr<DS_ABObj_Constructor>>& constructors) {
  document::DescribeList(fields, name, constructors, [&](std::shared_ptr<DS_ABObj_Constructor>& constructor) {
    document::DescribeRecordByName(fields, constructor, document::ConstructorRegistry(), "constructor");
  });
}

}  // namespace

void DS_SlideContainer::Describe(FieldVisitor& fields) {
  DescribeParam(fields, "fadeIn", fadeIn, Assign::Direct);
  DescribeParam(fields, "fadeOut", fadeOut, Assign::Direct);
  DescribeParam(fields, "showTime", showTime, Assign::Direct);
  DescribeParam(fields, "fourthValue", fourthValue, Assign::Direct);
  DescribeParam(fields, "name", name, Assign::Direct);
  fields.BeginGroup("layer");
  document::DescribeRecordByName(fields, layer, document::LayerRegistry(), "layer");
  fields.EndGroup();
  DescribeConstructors(fields, "objectConstructors", objectConstructors);
  // Sound constructors are stored only from version 2 on; with an older record the list is neither
  // read nor written.
  if (fields.Version() >= 2) DescribeConstructors(fields, "soundConstructors", soundConstructors);
}
