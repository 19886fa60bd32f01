// Reading and writing the composite values built from primitives.
#include "document/CompositeEncodings.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include "document/BoundedStream.h"

namespace document {

std::int32_t ReadCount(DS_IOF_Virtual& stream, std::size_t minimumBytesPerItem) {
  std::int32_t count = 0;
  stream.ReadInt(&count);
  // Zero and negative stored counts both read as 0, and the cast below only ever sees a positive
  // value.
  if (count <= 0) return 0;
  // On a stream that is not bounded, nothing is checked and the count is returned as stored.
  CheckCount(stream, static_cast<std::uint32_t>(count), minimumBytesPerItem);
  return count;
}

void WriteCount(DS_IOF_Virtual& stream, std::size_t count) {
  // A list of 2^31 items throws before any byte is written.
  if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("a document list cannot hold more than 2^31 - 1 items");
  }
  const auto stored = static_cast<std::int32_t>(count);
  stream.WriteInt(&stored);
}

base::Guid ReadGuid(DS_IOF_Virtual& stream) {
  base::ds_string text;
  stream.ReadString(&text);
  // The string is consumed whether or not it parses, and text that fails to parse yields the zero
  // GUID.
  return base::ParseGuid(text).value_or(base::Guid{});
}

void WriteGuid(DS_IOF_Virtual& stream, const base::Guid& guid) {
  const base::ds_string text = base::FormatGuid(guid);
  stream.WriteString(&text);
}

// The lists grow as items arrive rather than by the stored count, so even a stream that cannot
// check counts never allocates for items that are not there.
std::vector<float> ReadFloatVector(DS_IOF_Virtual& stream) {
  // Each float takes 4 bytes. On a bounded stream, a count of 1000 with 100 bytes left throws
  // here, before the loop starts.
  const std::int32_t count = ReadCount(stream, kFloatBytes);
  std::vector<float> values;
  // A truncated stream stops this loop with the reader's error, after the items that were already
  // pushed.
  for (std::int32_t i = 0; i < count; ++i) {
    float value = 0;
    stream.ReadFloat(&value);
    values.push_back(value);
  }
  return values;
}

void WriteFloatVector(DS_IOF_Virtual& stream, const std::vector<float>& values) {
  // The count comes first and then the items, in the order ReadFloatVector reads them.
  WriteCount(stream, values.size());
  for (const float& value : values) stream.WriteFloat(&value);
}

std::vector<DocFileData> ReadFileDataVector(DS_IOF_Virtual& stream) {
  // The smallest file record is 16 bytes: the id, an empty library name, a zero size and an empty
  // name, at 4 bytes each.
  const std::int32_t count = ReadCount(stream, kMinimumFileDataBytes);
  std::vector<DocFileData> files;
  for (std::int32_t i = 0; i < count; ++i) {
    DocFileData file;
    stream.ReadFileData(&file);
    // The file is moved so that its bytes are not copied again.
    files.push_back(std::move(file));
  }
  return files;
}

void WriteFileDataVector(DS_IOF_Virtual& stream, const std::vector<DocFileData>& files) {
  WriteCount(stream, files.size());
  for (const DocFileData& file : files) stream.WriteFileData(&file);
}

}  // namespace document
