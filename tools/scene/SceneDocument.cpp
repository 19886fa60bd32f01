// The document's top level in a scene file.
#include "tools/scene/SceneDocument.h"

#include "document/DescribedItem.h"

namespace scene {

void DescribeDocument(FieldVisitor& fields, DocumentScaffold& document) {
  fields.String("header", document.header);
  fields.BeginGroup("root");
  document::DescribeRecord(fields, document.root);
  fields.EndGroup();
  fields.BeginGroup("resources");
  document::DescribeRecord(fields, document.manager);
  fields.EndGroup();
}

}  // namespace scene
