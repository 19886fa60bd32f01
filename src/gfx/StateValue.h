// The value given to a render, sampler or texture-stage state, tagged with its kind so that a
// backend can map an enumerated value to the API's number and a recording device can reject a
// value of the wrong kind (a Cull given to SrcBlend) in tests.
#pragma once

#include <bit>
#include <cstdint>

#include "gfx/RenderStates.h"

namespace gfx {

enum class ValueKind {
  Bool,
  Number,  // colours, reference values, counts: passed through unchanged
  Float,   // the bits of a float, as the API takes them
  Blend,
  Cull,
  Compare,
  ShadeMode,
  TextureOp,
  TextureArg,
  TextureFilter,
  TextureAddress,
  TexCoord,
  TextureTransform,
  ColorWrite,
  BlendOp,
  Count
};

class StateValue {
 public:
  constexpr StateValue(bool value) : kind_(ValueKind::Bool), raw_(value ? 1 : 0) {}
  constexpr StateValue(int value) : kind_(ValueKind::Number), raw_(static_cast<std::uint32_t>(value)) {}
  constexpr StateValue(unsigned value) : kind_(ValueKind::Number), raw_(value) {}
  constexpr StateValue(float value) : kind_(ValueKind::Float), raw_(std::bit_cast<std::uint32_t>(value)) {}
  constexpr StateValue(Blend value) : kind_(ValueKind::Blend), raw_(Index(value)) {}
  constexpr StateValue(BlendOp value) : kind_(ValueKind::BlendOp), raw_(Index(value)) {}
  constexpr StateValue(Cull value) : kind_(ValueKind::Cull), raw_(Index(value)) {}
  constexpr StateValue(Compare value) : kind_(ValueKind::Compare), raw_(Index(value)) {}
  constexpr StateValue(ShadeMode value) : kind_(ValueKind::ShadeMode), raw_(Index(value)) {}
  constexpr StateValue(TextureOp value) : kind_(ValueKind::TextureOp), raw_(Index(value)) {}
  constexpr StateValue(TextureArg value) : kind_(ValueKind::TextureArg), raw_(Index(value)) {}
  constexpr StateValue(TextureFilter value) : kind_(ValueKind::TextureFilter), raw_(Index(value)) {}
  constexpr StateValue(TextureAddress value) : kind_(ValueKind::TextureAddress), raw_(Index(value)) {}
  // The coordinate set in the low 16 bits, the generation mode above them.
  constexpr StateValue(TexCoord value)
      : kind_(ValueKind::TexCoord), raw_((Index(value.generation) << 16) | (value.index & 0xFFFF)) {}
  constexpr StateValue(TextureTransform value) : kind_(ValueKind::TextureTransform), raw_(Index(value)) {}
  constexpr StateValue(ColorWrite value) : kind_(ValueKind::ColorWrite), raw_(value.Bits()) {}
  constexpr StateValue(ColorWriteBit value) : StateValue(ColorWrite(value)) {}

  constexpr ValueKind kind() const { return kind_; }
  // The enum's index, the flag bits, the number or the float's bits, by kind.
  constexpr std::uint32_t raw() const { return raw_; }
  constexpr float AsFloat() const { return std::bit_cast<float>(raw_); }

  friend constexpr bool operator==(StateValue, StateValue) = default;

 private:
  template <typename E>
  static constexpr std::uint32_t Index(E value) {
    return static_cast<std::uint32_t>(value);
  }

  ValueKind kind_;
  std::uint32_t raw_;
};

// The kind of value each state takes.
ValueKind ExpectedKind(RenderState state);
ValueKind ExpectedKind(SamplerState state);
ValueKind ExpectedKind(TextureStageState state);

// Whether the value suits the state: its kind, and for enumerated kinds a valid index.
bool IsValidFor(RenderState state, StateValue value);
bool IsValidFor(SamplerState state, StateValue value);
bool IsValidFor(TextureStageState state, StateValue value);

}  // namespace gfx
