// Values stored as a fixed sequence of primitives: list counts, GUIDs, and the lists of floats
// and of embedded files. Each read has its write twin.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/Guid.h"
#include "base/WideString.h"
#include "document/DS_IOF_Virtual.h"
#include "document/DocBuffer.h"

namespace document {

// The fewest bytes some items take, for ReadCount.
inline constexpr std::size_t kMinimumStringBytes = 4;
inline constexpr std::size_t kFloatBytes = 4;
inline constexpr std::size_t kMinimumFileDataBytes = 4 + kMinimumStringBytes + 4 + kMinimumStringBytes;

// A list count: 0 for a stored count of 0 or less. On a bounded stream, a count of more items
// than the bytes left could hold (each at least `minimumBytesPerItem`) raises DocumentError, so
// callers may reserve room for the items.
std::int32_t ReadCount(DS_IOF_Virtual& stream, std::size_t minimumBytesPerItem);
// std::length_error for more items than a 32-bit signed count holds.
void WriteCount(DS_IOF_Virtual& stream, std::size_t count);

// A GUID stored as its braced text. Text that is not a GUID reads as the zero GUID: the string
// itself was read whole, so the rest of the document is still in step.
base::Guid ReadGuid(DS_IOF_Virtual& stream);
void WriteGuid(DS_IOF_Virtual& stream, const base::Guid& guid);

std::vector<float> ReadFloatVector(DS_IOF_Virtual& stream);
void WriteFloatVector(DS_IOF_Virtual& stream, const std::vector<float>& values);

std::vector<DocFileData> ReadFileDataVector(DS_IOF_Virtual& stream);
void WriteFileDataVector(DS_IOF_Virtual& stream, const std::vector<DocFileData>& files);

}  // namespace document
