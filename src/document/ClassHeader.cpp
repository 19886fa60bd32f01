// Reading and writing class headers.
#include "document/ClassHeader.h"

namespace document {

// The name is read before the version, which is the same order WriteClassHeader writes them.
ClassHeader ReadClassHeader(DS_IOF_Virtual& stream) {
  ClassHeader header;
  stream.ReadString(&header.name);
  stream.ReadInt(&header.version);
  return header;
}

void WriteClassHeader(DS_IOF_Virtual& stream, const ClassHeader& header) {
  stream.WriteString(&header.name);
  stream.WriteInt(&header.version);
}

}  // namespace document
