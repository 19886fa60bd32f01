// A document stream that writes: each write appends exactly the bytes its twin read consumes.
// Used by the tools that produce documents and by tests; it cannot read.
#pragma once

#include <cstdint>
#include <vector>

#include "document/DS_IOF_Virtual.h"

class DocumentWriter final : public DS_IOF_Virtual {
 public:
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  void WriteFileData(const DocFileData* data) override;
  void WriteBuffer(const DocBuffer* buffer) override;
  // Always the FF FE FF marker and the shortest length form; the units as they are.
  void WriteString(const base::ds_string* text) override;
  void WriteInt64(const std::int64_t* value) override;
  void WriteFloat(const float* value) override;
  void WritePoint(const DocPoint* point) override;
  void WriteInt(const std::int32_t* value) override;
  void WriteUInt(const std::uint32_t* value) override;
  void WriteChar(const char* value) override;
  void WriteBool(const bool* value) override;
  void WriteULong(const std::uint32_t* value) override;

  // Reading from a writer is a programming error: these throw std::logic_error.
  void ReadFileData(DocFileData*) override;
  void ReadBuffer(DocBuffer*) override;
  void ReadString(base::ds_string*) override;
  void ReadInt64(std::int64_t*) override;
  void ReadFloat(float*) override;
  void ReadPoint(DocPoint*) override;
  void ReadInt(std::int32_t*) override;
  void ReadUInt(std::uint32_t*) override;
  void ReadChar(char*) override;
  void ReadBool(bool*) override;
  void ReadULong(std::uint32_t*) override;

 private:
  void AppendLittleEndian(std::uint64_t value, int byteCount);
  void AppendBufferFields(const DocBuffer& buffer);

  std::vector<std::uint8_t> bytes_;
};
