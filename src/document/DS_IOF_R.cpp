// Decoding the primitive values of a document from its bytes.
#include "document/DS_IOF_R.h"

#include <bit>

#include "document/StringEncoding.h"

namespace {

// The value is built from the highest byte down, so bytes {0x34, 0x12} with a count of 2 give
// 0x1234.
std::uint64_t LoadLittleEndian(const std::uint8_t* bytes, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

}  // namespace

std::uint8_t DS_IOF_R<ResourceBuffer>::ReadByte() {
  // Take returns the next n bytes and advances past them. Past the end it raises DocumentError
  // instead.
  return *buffer_->Take(1);
}

std::uint16_t DS_IOF_R<ResourceBuffer>::ReadU16() {
  return static_cast<std::uint16_t>(LoadLittleEndian(buffer_->Take(2), 2));
}

std::uint32_t DS_IOF_R<ResourceBuffer>::ReadU32() {
  return static_cast<std::uint32_t>(LoadLittleEndian(buffer_->Take(4), 4));
}

void DS_IOF_R<ResourceBuffer>::ReadFileData(DocFileData* data) {
  // The resource id comes first, then the library name, then the size, bytes and name shared with
  // DocBuffer.
  data->resourceId = static_cast<std::int32_t>(ReadU32());
  ReadString(&data->libraryName);
  ReadBufferFields(data);
}

void DS_IOF_R<ResourceBuffer>::ReadBuffer(DocBuffer* buffer) {
  ReadBufferFields(buffer);
}

void DS_IOF_R<ResourceBuffer>::ReadBufferFields(DocBuffer* buffer) {
  const std::uint32_t size = ReadU32();
  // A size of 0 takes no bytes and leaves the buffer's bytes unchanged, but the name is still
  // read.
  if (size > 0) {
    const std::uint8_t* bytes = buffer_->Take(size);
    buffer->bytes.assign(bytes, bytes + size);
  }
  ReadString(&buffer->name);
}

void DS_IOF_R<ResourceBuffer>::ReadString(base::ds_string* text) {
  // The marker's bytes are skipped without being compared to anything.
  buffer_->Take(sizeof document::kStringMarker);
  // The length is stored as one byte. The escape kLongerThanByte means a 16-bit length follows,
  // and within that, kLongerThanWord means a 32-bit length follows.
  std::uint32_t length = ReadByte();
  if (length == document::kLongerThanByte) {
    length = ReadU16();
    if (length == document::kLongerThanWord) length = ReadU32();
  }
  // An empty string returns here and leaves `text` as it was.
  if (length == 0) return;
  // Take checks the length against what is left before anything is allocated for it.
  const std::uint8_t* bytes = buffer_->Take(std::size_t{length} * 2);
  base::ds_string units(length, u'\0');
  for (std::uint32_t i = 0; i < length; ++i) {
    // Each unit is stored low byte first.
    units[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  }
  *text = base::CutAtZero(units);
}

void DS_IOF_R<ResourceBuffer>::ReadInt64(std::int64_t* value) {
  *value = static_cast<std::int64_t>(LoadLittleEndian(buffer_->Take(8), 8));
}

void DS_IOF_R<ResourceBuffer>::ReadFloat(float* value) {
  *value = std::bit_cast<float>(ReadU32());
}

void DS_IOF_R<ResourceBuffer>::ReadPoint(DocPoint* point) {
  // Both coordinates first, so a truncated point leaves the destination as it was.
  const std::uint8_t* bytes = buffer_->Take(8);
  // X comes from the first 4 bytes and y from the next 4, and each is reinterpreted as signed.
  point->x = static_cast<std::int32_t>(LoadLittleEndian(bytes, 4));
  point->y = static_cast<std::int32_t>(LoadLittleEndian(bytes + 4, 4));
}

void DS_IOF_R<ResourceBuffer>::ReadInt(std::int32_t* value) {
  *value = static_cast<std::int32_t>(ReadU32());
}

void DS_IOF_R<ResourceBuffer>::ReadUInt(std::uint32_t* value) {
  *value = ReadU32();
}

void DS_IOF_R<ResourceBuffer>::ReadChar(char* value) {
  *value = static_cast<char>(ReadByte());
}

// Any nonzero byte reads as true.
void DS_IOF_R<ResourceBuffer>::ReadBool(bool* value) {
  *value = ReadByte() != 0;
}

// Reads 32 bits, exactly as ReadUInt does.
void DS_IOF_R<ResourceBuffer>::ReadULong(std::uint32_t* value) {
  *value = ReadU32();
}
