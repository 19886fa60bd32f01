// Encoding the primitive values of a document into bytes.
#include "document/DocumentWriter.h"

#include <bit>
#include <cstddef>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "document/StringEncoding.h"

namespace {

// This throws a std::logic_error rather than a DocumentError, because calling a read on a writer
// is a caller's mistake and not a bad document.
[[noreturn]] void CannotRead() {
  throw std::logic_error("a DocumentWriter cannot read");
}

// Every length the format stores takes at most 32 bits. A larger size throws std::length_error
// before that length is appended.
std::uint32_t CheckedSize(std::size_t size) {
  if (size > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("a document value cannot hold more than 2^32 - 1 bytes or units");
  }
  return static_cast<std::uint32_t>(size);
}

}  // namespace

// The least significant byte comes first, and bytes above byteCount are dropped. For example,
// 0x0102 with a byteCount of 2 appends 02 01.
void DocumentWriter::AppendLittleEndian(std::uint64_t value, int byteCount) {
  for (int i = 0; i < byteCount; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The order is the 4-byte byte count, the raw bytes, and then the name as a string, so the name
// follows the data.
void DocumentWriter::AppendBufferFields(const DocBuffer& buffer) {
  AppendLittleEndian(CheckedSize(buffer.bytes.size()), 4);
  bytes_.insert(bytes_.end(), buffer.bytes.begin(), buffer.bytes.end());
  WriteString(&buffer.name);
}

// The resource id comes first as 4 bytes (two's complement when negative), then the library name,
// then the buffer's own fields.
void DocumentWriter::WriteFileData(const DocFileData* data) {
  AppendLittleEndian(static_cast<std::uint32_t>(data->resourceId), 4);
  WriteString(&data->libraryName);
  AppendBufferFields(*data);
}

void DocumentWriter::WriteBuffer(const DocBuffer* buffer) {
  AppendBufferFields(*buffer);
}

// The length counts UTF-16 units, not bytes. A length below kLongerThanByte takes one byte.
// Otherwise that escape value is written, followed by two bytes, or by a second escape
// (kLongerThanWord) and four bytes. A length equal to an escape value therefore always takes the
// longer form.
void DocumentWriter::WriteString(const base::ds_string* text) {
  const std::uint32_t length = CheckedSize(text->size());
  bytes_.insert(bytes_.end(), std::begin(document::kStringMarker), std::end(document::kStringMarker));
  if (length < document::kLongerThanByte) {
    AppendLittleEndian(length, 1);
  } else {
    AppendLittleEndian(document::kLongerThanByte, 1);
    if (length < document::kLongerThanWord) {
      AppendLittleEndian(length, 2);
    } else {
      AppendLittleEndian(document::kLongerThanWord, 2);
      AppendLittleEndian(length, 4);
    }
  }
  for (char16_t unit : *text) AppendLittleEndian(unit, 2);
}

void DocumentWriter::WriteInt64(const std::int64_t* value) {
  AppendLittleEndian(static_cast<std::uint64_t>(*value), 8);
}

// The float's bit pattern is stored unchanged, so values such as -0 and NaN come back with the
// same bits.
void DocumentWriter::WriteFloat(const float* value) {
  AppendLittleEndian(std::bit_cast<std::uint32_t>(*value), 4);
}

void DocumentWriter::WritePoint(const DocPoint* point) {
  AppendLittleEndian(static_cast<std::uint32_t>(point->x), 4);
  AppendLittleEndian(static_cast<std::uint32_t>(point->y), 4);
}

// A negative value is stored in two's complement, so -1 becomes FF FF FF FF.
void DocumentWriter::WriteInt(const std::int32_t* value) {
  AppendLittleEndian(static_cast<std::uint32_t>(*value), 4);
}

void DocumentWriter::WriteUInt(const std::uint32_t* value) {
  AppendLittleEndian(*value, 4);
}

void DocumentWriter::WriteChar(const char* value) {
  // Casting to uint8_t first turns a negative char into its byte; for example, -1 becomes FF.
  AppendLittleEndian(static_cast<std::uint8_t>(*value), 1);
}

void DocumentWriter::WriteBool(const bool* value) {
  // The stored byte is always exactly 0 or 1.
  AppendLittleEndian(*value ? 1 : 0, 1);
}

// This is the same four bytes as WriteUInt.
void DocumentWriter::WriteULong(const std::uint32_t* value) {
  AppendLittleEndian(*value, 4);
}

void DocumentWriter::ReadFileData(DocFileData*) {
  CannotRead();
}
void DocumentWriter::ReadBuffer(DocBuffer*) {
  CannotRead();
}
void DocumentWriter::ReadString(base::ds_string*) {
  CannotRead();
}
void DocumentWriter::ReadInt64(std::int64_t*) {
  CannotRead();
}
void DocumentWriter::ReadFloat(float*) {
  CannotRead();
}
void DocumentWriter::ReadPoint(DocPoint*) {
  CannotRead();
}
void DocumentWriter::ReadInt(std::int32_t*) {
  CannotRead();
}
void DocumentWriter::ReadUInt(std::uint32_t*) {
  CannotRead();
}
void DocumentWriter::ReadChar(char*) {
  CannotRead();
}
void DocumentWriter::ReadBool(bool*) {
  CannotRead();
}
void DocumentWriter::ReadULong(std::uint32_t*) {
  CannotRead();
}
