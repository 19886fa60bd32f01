// The order of a document's top-level parts.
#include "document/DocumentLoader.h"

#include "base/WideString.h"
#include "document/ClassRegistrations.h"
#include "document/DS_IOF_R.h"
#include "document/DocumentError.h"
#include "document/ResourceBuffer.h"

namespace document {

std::size_t LoadDocumentBytes(std::span<const std::uint8_t> bytes, const RecordReader& readRoot,
                              const RecordReader& readManager) {
  // Registration runs on every load, before the first byte is read.
  RegisterDocumentClasses();
  // An empty span stops here at offset 0, before any buffer is attached to it.
  if (bytes.empty()) throw DocumentError("the document is empty", 0);

  ResourceBuffer buffer(bytes.data(), bytes.size());
  DS_IOF_R<ResourceBuffer> reader(&buffer);
  base::ds_string formatHeader;
  // The format header string is read only to move past it; its text is not looked at.
  reader.ReadString(&formatHeader);

  const ClassHeader root = ReadClassHeader(reader);
  readRoot(reader, root);
  const ClassHeader manager = ReadClassHeader(reader);
  readManager(reader, manager);
  // This is the count of bytes consumed, so a caller can compare it with bytes.size() to spot
  // bytes left after the manager record.
  return buffer.Offset();
}

}  // namespace document
