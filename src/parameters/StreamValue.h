// The stream primitives that store each parameter value type in a document.
#pragma once

#include <cstdint>

#include "base/Vector.h"
#include "base/WideString.h"
#include "document/DS_IOF_Virtual.h"
#include "document/DocBuffer.h"

namespace parameters {

// Each overload picks the stream primitive from the value's C++ type, and the matching WriteValue
// below uses the same primitive, so a read takes back what was written.
inline void ReadValue(DS_IOF_Virtual* stream, std::int32_t* value) {
  stream->ReadInt(value);
}
inline void ReadValue(DS_IOF_Virtual* stream, std::uint32_t* value) {
  stream->ReadUInt(value);
}
inline void ReadValue(DS_IOF_Virtual* stream, float* value) {
  stream->ReadFloat(value);
}
// Three floats in x, y, z order, with nothing marking them as a group. WriteValue uses the same
// order.
inline void ReadValue(DS_IOF_Virtual* stream, base::Vector3* value) {
  stream->ReadFloat(&value->x);
  stream->ReadFloat(&value->y);
  stream->ReadFloat(&value->z);
}
inline void ReadValue(DS_IOF_Virtual* stream, DocPoint* value) {
  stream->ReadPoint(value);
}
// An empty stored string leaves the value as it was.
inline void ReadValue(DS_IOF_Virtual* stream, base::ds_string* value) {
  stream->ReadString(value);
}

// int32 and uint32 go through different primitives. Parameters that an owner stores with ULong go
// through ParamFields or MediaRectangle instead of these overloads.
inline void WriteValue(DS_IOF_Virtual* stream, const std::int32_t& value) {
  stream->WriteInt(&value);
}
inline void WriteValue(DS_IOF_Virtual* stream, const std::uint32_t& value) {
  stream->WriteUInt(&value);
}
inline void WriteValue(DS_IOF_Virtual* stream, const float& value) {
  stream->WriteFloat(&value);
}
// The mirror of the Vector3 reader. Writing the axes in a different order would load them into the
// wrong fields.
inline void WriteValue(DS_IOF_Virtual* stream, const base::Vector3& value) {
  stream->WriteFloat(&value.x);
  stream->WriteFloat(&value.y);
  stream->WriteFloat(&value.z);
}
inline void WriteValue(DS_IOF_Virtual* stream, const DocPoint& value) {
  stream->WritePoint(&value);
}
inline void WriteValue(DS_IOF_Virtual* stream, const base::ds_string& value) {
  stream->WriteString(&value);
}

}  // namespace parameters
