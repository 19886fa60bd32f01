// The whole document as a scene file shows it: the format header, the root record and the
// resource manager record, described through one FieldVisitor.
#pragma once

#include "base/WideString.h"
#include "document/FieldVisitor.h"
#include "player/DS_SlideShow_Light.h"
#include "resources/DS_DocResManager.h"

namespace scene {

// A document with every default, to be filled by a reader or described as it is.
struct DocumentScaffold {
  base::ds_string header = u"KVR v 4.0.0";
  DS_SlideShow_Light root;
  DS_DocResManager manager;
};

void DescribeDocument(FieldVisitor& fields, DocumentScaffold& document);

}  // namespace scene
