// The bounded cursor the document reader reads from.
#include "document/ResourceBuffer.h"

#include <string>

#include "document/DocumentError.h"

// Attaching forgets any earlier position: Offset() starts again at 0, and the end is fixed at data
// + size.
void ResourceBuffer::Attach(const std::uint8_t* data, std::size_t size) {
  begin_ = data;
  cursor_ = data;
  end_ = data + size;
}

// Comparing with Remaining() avoids forming a pointer past the end for a huge count. On failure
// the cursor stays put, so the error reports the offset where the read began; for example, with 3
// bytes left, Take(4) reports 3 more bytes and 4 needed.
const std::uint8_t* ResourceBuffer::Take(std::size_t count) {
  if (count > Remaining()) {
    throw DocumentError("the document ends after " + std::to_string(Remaining()) + " more bytes, " +
                            std::to_string(count) + " needed",
                        Offset());
  }
  const std::uint8_t* bytes = cursor_;
  cursor_ += count;
  return bytes;
}

// Dividing instead of multiplying count by the size cannot overflow. For example, with 10 bytes
// left and 4 bytes per item, 2 items pass and 3 fail. A minimum of 0 skips the check.
void ResourceBuffer::RequireItems(std::uint64_t count, std::size_t minimumBytesPerItem) const {
  if (minimumBytesPerItem != 0 && count > Remaining() / minimumBytesPerItem) {
    throw DocumentError("a count of " + std::to_string(count) + " items does not fit in the " +
                            std::to_string(Remaining()) + " bytes left",
                        Offset());
  }
}
