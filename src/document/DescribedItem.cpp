// Reading and writing described records through document streams.
#include "document/DescribedItem.h"

#include "document/StreamFieldReader.h"
#include "document/StreamFieldWriter.h"

// The caller has already read the class header, so only its version is pushed, and Describe's
// Version() tests see the stored version.
void DescribedItem::ReadBody(DS_IOF_Virtual* stream, std::int32_t version) {
  StreamFieldReader reader(*stream);
  reader.PushVersion(version);
  Describe(reader);
}

void DescribedItem::Write(DS_IOF_Virtual* stream) {
  StreamFieldWriter writer(*stream);
  document::DescribeRecord(writer, *this);
}

namespace document {

// After ClassHeader, a reader holds the stored version and a writer the current one, and that
// version is pushed. Popping afterwards restores the enclosing record's version.
void DescribeRecord(FieldVisitor& fields, DescribedItem& object) {
  base::ds_string name(object.ClassName());
  std::int32_t version = object.CurrentVersion();
  fields.ClassHeader(name, version);
  fields.PushVersion(version);
  object.Describe(fields);
  fields.PopVersion();
}

}  // namespace document
