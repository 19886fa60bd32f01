// Describing parameters as stored fields: the value travels through a temporary, and a reader
// assigns it either quietly or through SetValue, as the owning class stores it.
#pragma once

#include <cstdint>

#include "base/Vector.h"
#include "document/FieldVisitor.h"
#include "parameters/MediaParamT.h"
#include "parameters/MediaParamTB.h"
#include "parameters/MediaRectangle.h"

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

// An unsigned value that the owner stores with the ULong primitive.
inline void DescribeULongParam(FieldVisitor& fields, const char* name, MediaParamTB<std::uint32_t>& param,
                               Assign assign) {
  std::uint32_t value = param.Value();
  fields.ULong(name, value);
  if (!fields.Reading()) return;
  if (assign == Assign::Direct) {
    param.SetValueQuietly(value);
  } else {
    param.SetValue(value, nullptr);
  }
}

// A signed parameter that the owner stores with the ULong primitive, taken quietly.
inline void DescribeIntAsULong(FieldVisitor& fields, const char* name, MediaParamT<int>& param) {
  auto value = static_cast<std::uint32_t>(param.Value());
  fields.ULong(name, value);
  if (fields.Reading()) param.SetValueQuietly(static_cast<int>(value));
}

// A rectangle's six stored values, each an unsigned 32-bit value taken straight into its part.
inline void DescribeRectangle(FieldVisitor& fields, const char* name, MediaRectangle& rectangle) {
  struct Part {
    const char* name;
    MediaParamTB<int>& value;
  };
  const Part parts[] = {{"left", rectangle.left},       {"right", rectangle.right},
                        {"top", rectangle.top},         {"bottom", rectangle.bottom},
                        {"centerX", rectangle.centerX}, {"centerY", rectangle.centerY}};
  fields.BeginGroup(name);
  for (const Part& part : parts) {
    std::uint32_t stored = static_cast<std::uint32_t>(part.value.Value());
    fields.ULong(part.name, stored);
    if (fields.Reading()) part.value.SetValueQuietly(static_cast<int>(stored));
  }
  fields.EndGroup();
}

}  // namespace parameters
