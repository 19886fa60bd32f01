// A vector-backed document stream for the parameter and link tests, logging every operation.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/WideString.h"
#include "document/DS_IOF_Virtual.h"
#include "document/DocBuffer.h"
#include "document/DocumentError.h"

namespace parameters {

// Writes append the encoded bytes; reads consume them from a cursor and throw past the end.
// The log of operation names tells which primitive a value went through.
class TestStream : public DS_IOF_Virtual {
 public:
  // The encoded contents in host byte order. Writes always append here, whatever the cursor is.
  std::vector<std::uint8_t> bytes;
  // Offset of the next byte to read. It moves only after Need has confirmed enough bytes, so it
  // never passes bytes.size().
  std::size_t cursor = 0;
  // One name per public read or write call. Strings or byte blocks written inside a file-data or
  // buffer record add no entries of their own.
  std::vector<std::string> operations;

  // Starts reading from the first byte with an empty log.
  void Rewind() {
    // The bytes are kept, so data written earlier can be read back from the start.
    cursor = 0;
    operations.clear();
  }
  bool AtEnd() const { return cursor == bytes.size(); }

  // Layout: resource id as four bytes, library name string, length-prefixed bytes, name string.
  // ReadFileData takes them back in the same order.
  void WriteFileData(const DocFileData* value) override {
    Log("WriteFileData");
    PutRaw(static_cast<std::uint32_t>(value->resourceId));
    PutString(value->libraryName);
    PutBytes(value->bytes);
    PutString(value->name);
  }
  void WriteBuffer(const DocBuffer* value) override {
    Log("WriteBuffer");
    PutBytes(value->bytes);
    PutString(value->name);
  }
  void WriteString(const base::ds_string* value) override {
    Log("WriteString");
    PutString(*value);
  }
  void WriteInt64(const std::int64_t* value) override { Put("WriteInt64", *value); }
  void WriteFloat(const float* value) override { Put("WriteFloat", *value); }
  // x then y as raw fields. ReadPoint takes them back as two int32 values, 8 bytes in all.
  void WritePoint(const DocPoint* value) override {
    Log("WritePoint");
    PutRaw(value->x);
    PutRaw(value->y);
  }
  void WriteInt(const std::int32_t* value) override { Put("WriteInt", *value); }
  void WriteUInt(const std::uint32_t* value) override { Put("WriteUInt", *value); }
  void WriteChar(const char* value) override { Put("WriteChar", *value); }
  // Stored as one byte, 1 or 0.
  void WriteBool(const bool* value) override { Put("WriteBool", static_cast<std::uint8_t>(*value ? 1 : 0)); }
  // Same 4-byte layout as WriteUInt; only the logged name differs.
  void WriteULong(const std::uint32_t* value) override { Put("WriteULong", *value); }

  void ReadFileData(DocFileData* value) override {
    Log("ReadFileData");
    value->resourceId = static_cast<std::int32_t>(Take<std::uint32_t>());
    TakeString(&value->libraryName);
    TakeBytes(&value->bytes);
    TakeString(&value->name);
  }
  void ReadBuffer(DocBuffer* value) override {
    Log("ReadBuffer");
    TakeBytes(&value->bytes);
    TakeString(&value->name);
  }
  void ReadString(base::ds_string* value) override {
    Log("ReadString");
    TakeString(value);
  }
  void ReadInt64(std::int64_t* value) override { Get("ReadInt64", value); }
  void ReadFloat(float* value) override { Get("ReadFloat", value); }
  void ReadPoint(DocPoint* value) override {
    Log("ReadPoint");
    value->x = Take<std::int32_t>();
    value->y = Take<std::int32_t>();
  }
  void ReadInt(std::int32_t* value) override { Get("ReadInt", value); }
  void ReadUInt(std::uint32_t* value) override { Get("ReadUInt", value); }
  void ReadChar(char* value) override { Get("ReadChar", value); }
  // Any nonzero byte reads as true.
  void ReadBool(bool* value) override {
    Log("ReadBool");
    *value = Take<std::uint8_t>() != 0;
  }
  void ReadULong(std::uint32_t* value) override { Get("ReadULong", value); }

 private:
  void Log(const char* operation) { operations.emplace_back(operation); }

  template <typename T>
  void Put(const char* operation, const T& value) {
    Log(operation);
    PutRaw(value);
  }
  template <typename T>
  void Get(const char* operation, T* value) {
    Log(operation);
    *value = Take<T>();
  }

  // The test machines are little-endian, like the document.
  template <typename T>
  void PutRaw(const T& value) {
    // Copies the object's bytes as they lie in memory, so the layout follows the host's byte order
    // and size of T.
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&value);
    bytes.insert(bytes.end(), raw, raw + sizeof(T));
  }
  // Need throws before anything is copied, so a failed read leaves the cursor where it was. memcpy
  // avoids reading T from an unaligned address.
  template <typename T>
  T Take() {
    Need(sizeof(T));
    T value;
    std::memcpy(&value, bytes.data() + cursor, sizeof(T));
    cursor += sizeof(T);
    return value;
  }
  // The subtraction cannot wrap because cursor never exceeds bytes.size(). The thrown error
  // carries the offset where the read failed.
  void Need(std::size_t count) {
    if (bytes.size() - cursor < count) throw DocumentError("read past the end", cursor);
  }

  // Three fixed marker bytes, then the length in escalating form: one byte below 255; else 255 and
  // a uint16 below 0xFFFF; else 0xFFFF and a uint32. For example, 300 units give the header 3 + 1
  // + 2 bytes, then 600 bytes of units.
  void PutString(const base::ds_string& text) {
    bytes.insert(bytes.end(), {0xFF, 0xFE, 0xFF});
    const std::size_t length = text.size();
    if (length < 255) {
      PutRaw(static_cast<std::uint8_t>(length));
    } else {
      PutRaw(static_cast<std::uint8_t>(255));
      if (length < 0xFFFF) {
        PutRaw(static_cast<std::uint16_t>(length));
      } else {
        PutRaw(static_cast<std::uint16_t>(0xFFFF));
        PutRaw(static_cast<std::uint32_t>(length));
      }
    }
    for (char16_t unit : text) PutRaw(static_cast<std::uint16_t>(unit));
  }
  // Skips the marker bytes without checking them and decodes the length with the same escapes as
  // PutString. A zero length returns early and leaves *text as it was.
  void TakeString(base::ds_string* text) {
    Need(3);
    cursor += 3;
    std::size_t length = Take<std::uint8_t>();
    if (length == 255) {
      length = Take<std::uint16_t>();
      if (length == 0xFFFF) length = Take<std::uint32_t>();
    }
    if (length == 0) return;
    // All units are checked before the buffer is allocated, so an oversized length throws instead
    // of allocating.
    Need(length * 2);
    base::ds_string units(length, u'\0');
    for (char16_t& unit : units) unit = static_cast<char16_t>(Take<std::uint16_t>());
    *text = base::CutAtZero(units);
  }

  // A uint32 count followed by the raw bytes.
  void PutBytes(const std::vector<std::uint8_t>& data) {
    PutRaw(static_cast<std::uint32_t>(data.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
  }
  // A zero count leaves *data unchanged. Otherwise the whole block is checked before it is copied
  // out.
  void TakeBytes(std::vector<std::uint8_t>* data) {
    const std::uint32_t size = Take<std::uint32_t>();
    if (size == 0) return;
    Need(size);
    data->assign(bytes.begin() + static_cast<std::ptrdiff_t>(cursor),
                 bytes.begin() + static_cast<std::ptrdiff_t>(cursor + size));
    cursor += size;
  }
};

}  // namespace parameters
