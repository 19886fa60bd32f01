// Test support: a document reader over a copy of some bytes, sized exactly, so that the
// sanitizers catch any read beyond them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "document/DS_IOF_R.h"
#include "document/ResourceBuffer.h"

namespace document {

class ByteReader {
 public:
  explicit ByteReader(std::vector<std::uint8_t> bytes)
      : bytes_(std::move(bytes)), buffer_(bytes_.data(), bytes_.size()), reader_(&buffer_) {}
  ByteReader(const ByteReader&) = delete;
  ByteReader& operator=(const ByteReader&) = delete;

  DS_IOF_R<ResourceBuffer>& stream() { return reader_; }
  std::size_t offset() const { return buffer_.Offset(); }

 private:
  std::vector<std::uint8_t> bytes_;
  ResourceBuffer buffer_;
  DS_IOF_R<ResourceBuffer> reader_;
};

}  // namespace document
