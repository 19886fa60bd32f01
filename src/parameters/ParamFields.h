// Describing parameters as stored fields: the value travels through a temporary, and a reader
// assigns it either quietly or through SetValue, as the owning class stores it.
#pragma once

#include <cstdint>

#include "base/Vector.h"
#include "document/FieldVisitor.h"
#include "parameters/MediaParamTB.h"

namespace parameters {

// Direct: the value is assigned and nobody is told (the owner builds from it later).
// Notify: a changed value goes through SetValue, so observers react at once.
enum class Assign { Direct, Notify };

inline void DescribeValue(FieldVisitor& fields, const char* name, std::int32_t& value) {
  fields.Int(name, value);
}
inline void DescribeValue(FieldVisitor& fields, const char* name, std::uint32_t& value) {
  fields.UInt(name, value);
}
inline void DescribeValue(FieldVisitor& fields, const char* name, float& value) {
  fields.Float(name, value);
}
inline void DescribeValue(FieldVisitor& fields, const char* name, DocPoint& value) {
  fields.Point(name, value);
}
inline void DescribeValue(FieldVisitor& fields, const char* name, base::ds_string& value) {
  fields.String(name, value);
}
inline void DescribeValue(FieldVisitor& fields, const char* name, base::Vector3& value) {
  fields.BeginGroup(name);
  fields.Float("x", value.x);
  fields.Float("y", value.y);
  fields.Float("z", value.z);
  fields.EndGroup();
}

template <class T>
void DescribeParam(FieldVisitor& fields, const char* name, MediaParamTB<T>& param, Assign assign) {
  T value = param.Value();
  DescribeValue(fields, name, value);
  if (!fields.Reading()) return;
  if (assign == Assign::Direct) {
    param.SetValueQuietly(value);
  } else {
    param.SetValue(value, nullptr);
  }
}

}  // namespace parameters
