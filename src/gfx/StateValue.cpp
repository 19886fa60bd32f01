// Which kind of value each state takes, and the check that a value fits its state.
#include "gfx/StateValue.h"

#include <iterator>

namespace gfx {
namespace {

// The table is indexed by the RenderState value, so its entries must follow the enum's order. The
// assert below catches a table of the wrong length but not two swapped entries.
constexpr ValueKind kRenderStateKinds[] = {
    ValueKind::Bool,        // ZEnable
    ValueKind::Bool,        // ZWriteEnable
    ValueKind::Compare,     // ZFunc
    ValueKind::Bool,        // AlphaBlendEnable
    ValueKind::Blend,       // SrcBlend
    ValueKind::Blend,       // DestBlend
    ValueKind::Bool,        // AlphaTestEnable
    ValueKind::Number,      // AlphaRef
    ValueKind::Compare,     // AlphaFunc
    ValueKind::Cull,        // CullMode
    ValueKind::Bool,        // Lighting
    ValueKind::Number,      // Ambient
    ValueKind::Bool,        // SpecularEnable
    ValueKind::Bool,        // DitherEnable
    ValueKind::ShadeMode,   // ShadeMode
    ValueKind::Bool,        // FogEnable
    ValueKind::ColorWrite,  // ColorWriteEnable
    ValueKind::Number,      // TextureFactor
    ValueKind::Bool,        // PointSpriteEnable
    ValueKind::Bool,        // PointScaleEnable
    ValueKind::Float,       // PointSize
    ValueKind::Bool,        // StencilEnable
    ValueKind::BlendOp,     // BlendOp
};
static_assert(std::size(kRenderStateKinds) == static_cast<std::size_t>(RenderState::Count));

// Indexed by the SamplerState value, in the same order as that enum.
constexpr ValueKind kSamplerStateKinds[] = {
    ValueKind::TextureAddress,  // AddressU
    ValueKind::TextureAddress,  // AddressV
    ValueKind::TextureAddress,  // AddressW
    ValueKind::TextureFilter,   // MagFilter
    ValueKind::TextureFilter,   // MinFilter
    ValueKind::TextureFilter,   // MipFilter
};
static_assert(std::size(kSamplerStateKinds) == static_cast<std::size_t>(SamplerState::Count));

// Indexed by the TextureStageState value; Fits checks TexCoordIndex only on its upper half.
constexpr ValueKind kTextureStageStateKinds[] = {
    ValueKind::TextureOp,         // ColorOp
    ValueKind::TextureArg,        // ColorArg1
    ValueKind::TextureArg,        // ColorArg2
    ValueKind::TextureOp,         // AlphaOp
    ValueKind::TextureArg,        // AlphaArg1
    ValueKind::TextureArg,        // AlphaArg2
    ValueKind::Float,             // BumpEnvMat00
    ValueKind::Float,             // BumpEnvMat01
    ValueKind::Float,             // BumpEnvMat10
    ValueKind::Float,             // BumpEnvMat11
    ValueKind::TexCoord,          // TexCoordIndex
    ValueKind::Float,             // BumpEnvLScale
    ValueKind::Float,             // BumpEnvLOffset
    ValueKind::TextureTransform,  // TextureTransformFlags
};
static_assert(std::size(kTextureStageStateKinds) == static_cast<std::size_t>(TextureStageState::Count));

// Number of values of each enumerated kind; 0 where any value is allowed.
std::uint32_t EnumCount(ValueKind kind) {
  // An enumerated kind gives its Count, and an index passes when it is below that count. Bool
  // allows only raw 0 and 1, the two values its constructor produces.
  switch (kind) {
    case ValueKind::Bool:
      return 2;
    case ValueKind::Blend:
      return static_cast<std::uint32_t>(Blend::Count);
    case ValueKind::BlendOp:
      return static_cast<std::uint32_t>(BlendOp::Count);
    case ValueKind::Cull:
      return static_cast<std::uint32_t>(Cull::Count);
    case ValueKind::Compare:
      return static_cast<std::uint32_t>(Compare::Count);
    case ValueKind::ShadeMode:
      return static_cast<std::uint32_t>(ShadeMode::Count);
    case ValueKind::TextureOp:
      return static_cast<std::uint32_t>(TextureOp::Count);
    case ValueKind::TextureArg:
      return static_cast<std::uint32_t>(TextureArg::Count);
    case ValueKind::TextureFilter:
      return static_cast<std::uint32_t>(TextureFilter::Count);
    case ValueKind::TextureAddress:
      return static_cast<std::uint32_t>(TextureAddress::Count);
    case ValueKind::TextureTransform:
      return static_cast<std::uint32_t>(TextureTransform::Count);
    case ValueKind::ColorWrite:
      // ColorWrite is a set of flags, so every combination passes: with four flags, for example,
      // the count is 16 and raw values 0 to 15 are valid.
      return 1u << static_cast<unsigned>(ColorWriteBit::Count);
    case ValueKind::TexCoord:
    case ValueKind::Number:
    case ValueKind::Float:
    case ValueKind::Count:
      // TexCoord is checked in Fits. Number and Float accept any bits, and no value ever has the
      // kind Count.
      break;
  }
  return 0;
}

bool Fits(ValueKind expected, StateValue value) {
  // A state outside its table expects Count, and no constructor tags a value with Count, so such a
  // state accepts nothing.
  if (value.kind() != expected) return false;
  if (expected == ValueKind::TexCoord) {
    // Only the generation mode in the upper 16 bits is checked; the coordinate set in the low half
    // may be any number. So raw 0x00010003 passes when TexCoordGen has more than one value.
    return (value.raw() >> 16) < static_cast<std::uint32_t>(TexCoordGen::Count);
  }
  const std::uint32_t count = EnumCount(expected);
  // For example, a Cull value with raw 3 fails when Cull::Count is 3, while a Number passes
  // whatever its raw value.
  return count == 0 || value.raw() < count;
}

template <typename State, std::size_t N>
ValueKind KindIn(const ValueKind (&table)[N], State state) {
  const auto index = static_cast<std::size_t>(state);
  // An index past the table, such as the Count member itself, yields ValueKind::Count instead of
  // reading beyond the array.
  return index < N ? table[index] : ValueKind::Count;
}

}  // namespace

ValueKind ExpectedKind(RenderState state) {
  return KindIn(kRenderStateKinds, state);
}
ValueKind ExpectedKind(SamplerState state) {
  return KindIn(kSamplerStateKinds, state);
}
ValueKind ExpectedKind(TextureStageState state) {
  return KindIn(kTextureStageStateKinds, state);
}

// Each overload looks up its own table, so the same value may fit one family of states and not
// another.
bool IsValidFor(RenderState state, StateValue value) {
  return Fits(ExpectedKind(state), value);
}
bool IsValidFor(SamplerState state, StateValue value) {
  return Fits(ExpectedKind(state), value);
}
bool IsValidFor(TextureStageState state, StateValue value) {
  return Fits(ExpectedKind(state), value);
}

}  // namespace gfx
