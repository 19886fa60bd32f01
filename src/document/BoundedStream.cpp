// Asking a stream about its extent when it has one.
#include "document/BoundedStream.h"

namespace document {

std::size_t StreamOffset(const DS_IOF_Virtual& stream) {
  const auto* bounded = dynamic_cast<const BoundedStream*>(&stream);
  return bounded ? bounded->Offset() : 0;
}

void CheckCount(const DS_IOF_Virtual& stream, std::uint32_t count, std::size_t minimumBytesPerItem) {
  if (const auto* bounded = dynamic_cast<const BoundedStream*>(&stream)) {
    bounded->CheckCount(count, minimumBytesPerItem);
  }
}

}  // namespace document
