// What a stream over bytes of known size can tell the composite readers: where it is, and
// whether a list count can possibly fit in what is left. Streams without that knowledge (the
// writer) simply do not offer it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "document/DS_IOF_Virtual.h"

namespace document {

class BoundedStream {
 public:
  // Bytes consumed so far.
  virtual std::size_t Offset() const = 0;
  // DocumentError unless `count` items of at least `minimumBytesPerItem` bytes can still follow.
  virtual void CheckCount(std::uint32_t count, std::size_t minimumBytesPerItem) const = 0;

 protected:
  ~BoundedStream() = default;
};

// The stream's offset when it is bounded, else 0; for error messages.
std::size_t StreamOffset(const DS_IOF_Virtual& stream);

// BoundedStream::CheckCount when the stream is bounded; nothing otherwise.
void CheckCount(const DS_IOF_Virtual& stream, std::uint32_t count, std::size_t minimumBytesPerItem);

}  // namespace document
