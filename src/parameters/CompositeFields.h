// Describing the composite parameters as stored fields: a quad's corners, a font, a colour with
// its transparency, each in the order and with the primitives its owners store it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "document/FieldVisitor.h"
#include "parameters/FontMediaParam.h"
#include "parameters/MediaColor.h"
#include "parameters/MediaQuad.h"
#include "parameters/ParamFields.h"

namespace parameters {

// Twelve floats: corner 0's x, y and z, then corners 1, 2 and 3, taken straight into them.
inline void DescribeQuad(FieldVisitor& fields, const char* name, MediaQuad& quad) {
  static constexpr const char* kCorners[] = {"corner0", "corner1", "corner2", "corner3"};
  static_assert(std::size(kCorners) == std::tuple_size_v<decltype(quad.corners)>);
  fields.BeginGroup(name);
  for (std::size_t i = 0; i < quad.corners.size(); ++i) {
    DescribeParam(fields, kCorners[i], quad.corners[i], Assign::Direct);
  }
  fields.EndGroup();
}

// Height and italic flag as unsigned longs, the weight as an unsigned int, then the face name;
// an empty stored face name keeps the current one. Nobody is told.
inline void DescribeFont(FieldVisitor& fields, const char* name, FontMediaParam& font) {
  auto height = static_cast<std::uint32_t>(font.height);
  auto italic = static_cast<std::uint32_t>(font.italic);
  fields.BeginGroup(name);
  fields.ULong("height", height);
  fields.UInt("weight", font.weight);
  fields.ULong("italic", italic);
  fields.String("faceName", font.faceName, FieldVisitor::EmptyText::KeepsValue);
  fields.EndGroup();
  if (!fields.Reading()) return;
  font.height = static_cast<std::int32_t>(height);
  font.italic = static_cast<std::int32_t>(italic);
}

// The colour with the primitive its owner stores it with, taken quietly; then the
// transparency through SetValue, so that the alpha follows.
inline void DescribeColor(FieldVisitor& fields, const char* name, MediaColor& color, ColorEncoding encoding) {
  std::uint32_t value = color.Value();
  fields.BeginGroup(name);
  if (encoding == ColorEncoding::Int) {
    auto stored = static_cast<std::int32_t>(value);
    fields.Int("color", stored);
    value = static_cast<std::uint32_t>(stored);
  } else {
    fields.ULong("color", value);
  }
  if (fields.Reading()) color.SetValueQuietly(value);
  DescribeParam(fields, "transparency", color.Transparency(), Assign::Notify);
  fields.EndGroup();
}

// A colour stored alone, as a signed 32-bit value, without its transparency; taken quietly.
inline void DescribeColorValue(FieldVisitor& fields, const char* name, MediaColor& color) {
  auto value = static_cast<std::int32_t>(color.Value());
  fields.Int(name, value);
  if (fields.Reading()) color.SetValueQuietly(static_cast<std::uint32_t>(value));
}

}  // namespace parameters
