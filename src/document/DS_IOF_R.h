// The document reader: the stream's eleven reads over a ResourceBuffer, little-endian and
// unaligned. A read that would pass the end of the data raises DocumentError.
#pragma once

#include <cstddef>
#include <cstdint>

#include "document/BoundedStream.h"
#include "document/DS_IOF_Virtual.h"
#include "document/ResourceBuffer.h"

template <class Buffer>
class DS_IOF_R;

// The one reader there is: over resource memory. Its writes do nothing.
template <>
class DS_IOF_R<ResourceBuffer> final : public DS_IOF_Virtual, public document::BoundedStream {
 public:
  // The buffer is not owned and must outlive the reader.
  explicit DS_IOF_R(ResourceBuffer* buffer) : buffer_(buffer) {}
  DS_IOF_R(const DS_IOF_R&) = delete;
  DS_IOF_R& operator=(const DS_IOF_R&) = delete;

  void ReadFileData(DocFileData* data) override;
  // A stored size of 0 leaves the bytes as they were.
  void ReadBuffer(DocBuffer* buffer) override;
  void ReadString(base::ds_string* text) override;
  void ReadInt64(std::int64_t* value) override;
  void ReadFloat(float* value) override;
  void ReadPoint(DocPoint* point) override;
  void ReadInt(std::int32_t* value) override;
  void ReadUInt(std::uint32_t* value) override;
  void ReadChar(char* value) override;
  void ReadBool(bool* value) override;
  void ReadULong(std::uint32_t* value) override;

  std::size_t Offset() const override { return buffer_->Offset(); }
  void CheckCount(std::uint32_t count, std::size_t minimumBytesPerItem) const override {
    buffer_->RequireItems(count, minimumBytesPerItem);
  }

 private:
  std::uint8_t ReadByte();
  std::uint16_t ReadU16();
  std::uint32_t ReadU32();
  // Size, bytes and name: the part DocBuffer and DocFileData share.
  void ReadBufferFields(DocBuffer* buffer);

  ResourceBuffer* buffer_;
};
