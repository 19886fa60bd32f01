// The document stream every document class reads itself from and writes itself to. Each
// write operation writes exactly what its twin reads; the reader's writes do nothing.
#pragma once

#include <cstdint>

#include "base/WideString.h"
#include "document/DocBuffer.h"

class DS_IOF_Virtual {
 public:
  virtual ~DS_IOF_Virtual() = default;

  virtual void WriteFileData(const DocFileData*) {}
  virtual void WriteBuffer(const DocBuffer*) {}
  virtual void WriteString(const base::ds_string*) {}
  virtual void WriteInt64(const std::int64_t*) {}
  virtual void WriteFloat(const float*) {}
  virtual void WritePoint(const DocPoint*) {}
  virtual void WriteInt(const std::int32_t*) {}
  virtual void WriteUInt(const std::uint32_t*) {}
  virtual void WriteChar(const char*) {}
  virtual void WriteBool(const bool*) {}
  // "Unsigned long": 32 bits in the document whatever the platform's long is.
  virtual void WriteULong(const std::uint32_t*) {}

  virtual void ReadFileData(DocFileData*) = 0;
  virtual void ReadBuffer(DocBuffer*) = 0;
  // An empty stored string leaves the destination as it was; text after a zero unit is cut.
  virtual void ReadString(base::ds_string*) = 0;
  virtual void ReadInt64(std::int64_t*) = 0;
  virtual void ReadFloat(float*) = 0;
  virtual void ReadPoint(DocPoint*) = 0;
  virtual void ReadInt(std::int32_t*) = 0;
  virtual void ReadUInt(std::uint32_t*) = 0;
  virtual void ReadChar(char*) = 0;
  virtual void ReadBool(bool*) = 0;
  virtual void ReadULong(std::uint32_t*) = 0;
};
