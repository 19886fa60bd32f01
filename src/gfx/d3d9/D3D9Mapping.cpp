// The mapping tables. Each has exactly one entry per enum value, in the enum's order.
#include "gfx/d3d9/D3D9Mapping.h"

#include <cstring>
#include <iterator>

#include "gfx/EffectPassStates.h"

namespace gfx::d3d9 {
namespace {

// Returns the table entry whose index is the enum's underlying value, or `fallback` when that
// index is past the table, so a value such as the enum's own Count gets the fallback instead of
// reading past the array. Value is deduced from both the table and the fallback, so callers cast
// the fallback to the table's element type wherever a macro has another type.
template <typename Enum, typename Value, std::size_t N>
Value Lookup(const Value (&table)[N], Enum value, Value fallback) {
  const auto index = static_cast<std::size_t>(value);
  return index < N ? table[index] : fallback;
}

// A flag set as the API's bits, one table entry per flag.
template <typename Bit, std::size_t N>
DWORD BitsToD3D(const DWORD (&table)[N], Flags<Bit> flags) {
  DWORD bits = 0;
  // Flag i of the set maps to table[i]; for example a usage set holding the first and third flags
  // gives D3DUSAGE_RENDERTARGET | D3DUSAGE_DYNAMIC.
  for (std::size_t i = 0; i < N; ++i) {
    if (flags.Has(static_cast<Bit>(i))) bits |= table[i];
  }
  return bits;
}

// The reverse of BitsToD3D: flag i is set only when every bit of table[i] is present in `bits`, so
// a multi-bit entry needs all its bits. Zero entries are skipped because an empty mask would match
// any input, and API bits with no entry are dropped.
template <typename Bit, std::size_t N>
Flags<Bit> BitsFromD3D(const DWORD (&table)[N], DWORD bits) {
  Flags<Bit> flags;
  for (std::size_t i = 0; i < N; ++i) {
    if (table[i] != 0 && (bits & table[i]) == table[i]) flags |= static_cast<Bit>(i);
  }
  return flags;
}

constexpr D3DFORMAT kFormats[] = {
    D3DFMT_UNKNOWN, D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_A8,      D3DFMT_L8,
    D3DFMT_V8U8,    D3DFMT_V16U16,   D3DFMT_D24S8,    D3DFMT_D16,    D3DFMT_INDEX16, D3DFMT_INDEX32,
};
// Each static_assert turns a changed enum count into a build error; none of them checks that the
// entries still follow the enum's order.
static_assert(std::size(kFormats) == static_cast<std::size_t>(Format::Count));

constexpr D3DPOOL kPools[] = {D3DPOOL_DEFAULT, D3DPOOL_MANAGED, D3DPOOL_SYSTEMMEM};
static_assert(std::size(kPools) == static_cast<std::size_t>(Pool::Count));

constexpr DWORD kUsageBits[] = {D3DUSAGE_RENDERTARGET, D3DUSAGE_DEPTHSTENCIL, D3DUSAGE_DYNAMIC,
                                D3DUSAGE_WRITEONLY};
static_assert(std::size(kUsageBits) == static_cast<std::size_t>(UsageBit::Count));

constexpr DWORD kLockBits[] = {D3DLOCK_READONLY, D3DLOCK_DISCARD, D3DLOCK_NOOVERWRITE};
static_assert(std::size(kLockBits) == static_cast<std::size_t>(LockBit::Count));

constexpr DWORD kFvfBits[] = {D3DFVF_XYZ,     D3DFVF_XYZRHW,   D3DFVF_NORMAL, D3DFVF_PSIZE,
                              D3DFVF_DIFFUSE, D3DFVF_SPECULAR, D3DFVF_TEX1,   D3DFVF_TEX2};
static_assert(std::size(kFvfBits) == static_cast<std::size_t>(FvfBit::Count));

constexpr D3DPRIMITIVETYPE kPrimitiveTypes[] = {D3DPT_POINTLIST,    D3DPT_LINELIST,      D3DPT_LINESTRIP,
                                                D3DPT_TRIANGLELIST, D3DPT_TRIANGLESTRIP, D3DPT_TRIANGLEFAN};
static_assert(std::size(kPrimitiveTypes) == static_cast<std::size_t>(PrimitiveType::Count));

constexpr D3DRENDERSTATETYPE kRenderStates[] = {
    D3DRS_ZENABLE,           D3DRS_ZWRITEENABLE,     D3DRS_ZFUNC,
    D3DRS_ALPHABLENDENABLE,  D3DRS_SRCBLEND,         D3DRS_DESTBLEND,
    D3DRS_ALPHATESTENABLE,   D3DRS_ALPHAREF,         D3DRS_ALPHAFUNC,
    D3DRS_CULLMODE,          D3DRS_LIGHTING,         D3DRS_AMBIENT,
    D3DRS_SPECULARENABLE,    D3DRS_DITHERENABLE,     D3DRS_SHADEMODE,
    D3DRS_FOGENABLE,         D3DRS_COLORWRITEENABLE, D3DRS_TEXTUREFACTOR,
    D3DRS_POINTSPRITEENABLE, D3DRS_POINTSCALEENABLE, D3DRS_POINTSIZE,
    D3DRS_STENCILENABLE,     D3DRS_BLENDOP,
};
static_assert(std::size(kRenderStates) == static_cast<std::size_t>(RenderState::Count));

constexpr D3DSAMPLERSTATETYPE kSamplerStates[] = {D3DSAMP_ADDRESSU,  D3DSAMP_ADDRESSV,  D3DSAMP_ADDRESSW,
                                                  D3DSAMP_MAGFILTER, D3DSAMP_MINFILTER, D3DSAMP_MIPFILTER};
static_assert(std::size(kSamplerStates) == static_cast<std::size_t>(SamplerState::Count));

constexpr D3DTEXTURESTAGESTATETYPE kTextureStageStates[] = {
    D3DTSS_COLOROP,        D3DTSS_COLORARG1,
    D3DTSS_COLORARG2,      D3DTSS_ALPHAOP,
    D3DTSS_ALPHAARG1,      D3DTSS_ALPHAARG2,
    D3DTSS_BUMPENVMAT00,   D3DTSS_BUMPENVMAT01,
    D3DTSS_BUMPENVMAT10,   D3DTSS_BUMPENVMAT11,
    D3DTSS_TEXCOORDINDEX,  D3DTSS_BUMPENVLSCALE,
    D3DTSS_BUMPENVLOFFSET, D3DTSS_TEXTURETRANSFORMFLAGS,
};
static_assert(std::size(kTextureStageStates) == static_cast<std::size_t>(TextureStageState::Count));

constexpr D3DTRANSFORMSTATETYPE kTransforms[] = {D3DTS_WORLD, D3DTS_VIEW, D3DTS_PROJECTION, D3DTS_TEXTURE0,
                                                 D3DTS_TEXTURE1};
static_assert(std::size(kTransforms) == static_cast<std::size_t>(TransformState::Count));

constexpr DWORD kClearBits[] = {D3DCLEAR_TARGET, D3DCLEAR_ZBUFFER, D3DCLEAR_STENCIL};
static_assert(std::size(kClearBits) == static_cast<std::size_t>(ClearBit::Count));

constexpr D3DSWAPEFFECT kSwapEffects[] = {D3DSWAPEFFECT_DISCARD, D3DSWAPEFFECT_FLIP, D3DSWAPEFFECT_COPY};
static_assert(std::size(kSwapEffects) == static_cast<std::size_t>(SwapEffect::Count));

constexpr UINT kPresentIntervals[] = {D3DPRESENT_INTERVAL_DEFAULT, D3DPRESENT_INTERVAL_ONE,
                                      D3DPRESENT_INTERVAL_IMMEDIATE};
static_assert(std::size(kPresentIntervals) == static_cast<std::size_t>(PresentInterval::Count));

constexpr DWORD kBlends[] = {D3DBLEND_ZERO,        D3DBLEND_ONE,          D3DBLEND_SRCCOLOR,
                             D3DBLEND_INVSRCCOLOR, D3DBLEND_SRCALPHA,     D3DBLEND_INVSRCALPHA,
                             D3DBLEND_DESTALPHA,   D3DBLEND_INVDESTALPHA, D3DBLEND_DESTCOLOR,
                             D3DBLEND_INVDESTCOLOR};
static_assert(std::size(kBlends) == static_cast<std::size_t>(Blend::Count));

constexpr DWORD kBlendOps[] = {D3DBLENDOP_ADD, D3DBLENDOP_SUBTRACT, D3DBLENDOP_REVSUBTRACT, D3DBLENDOP_MIN,
                               D3DBLENDOP_MAX};
static_assert(std::size(kBlendOps) == static_cast<std::size_t>(BlendOp::Count));

constexpr DWORD kCulls[] = {D3DCULL_NONE, D3DCULL_CW, D3DCULL_CCW};
static_assert(std::size(kCulls) == static_cast<std::size_t>(Cull::Count));

constexpr DWORD kCompares[] = {D3DCMP_NEVER,   D3DCMP_LESS,     D3DCMP_EQUAL,        D3DCMP_LESSEQUAL,
                               D3DCMP_GREATER, D3DCMP_NOTEQUAL, D3DCMP_GREATEREQUAL, D3DCMP_ALWAYS};
static_assert(std::size(kCompares) == static_cast<std::size_t>(Compare::Count));

constexpr DWORD kShadeModes[] = {D3DSHADE_FLAT, D3DSHADE_GOURAUD};
static_assert(std::size(kShadeModes) == static_cast<std::size_t>(ShadeMode::Count));

constexpr DWORD kTextureOps[] = {
    D3DTOP_DISABLE,
    D3DTOP_SELECTARG1,
    D3DTOP_SELECTARG2,
    D3DTOP_MODULATE,
    D3DTOP_MODULATE2X,
    D3DTOP_MODULATE4X,
    D3DTOP_ADD,
    D3DTOP_ADDSIGNED,
    D3DTOP_SUBTRACT,
    D3DTOP_BLENDDIFFUSEALPHA,
    D3DTOP_BLENDTEXTUREALPHA,
    D3DTOP_BUMPENVMAP,
    D3DTOP_BUMPENVMAPLUMINANCE,
    D3DTOP_DOTPRODUCT3,
};
static_assert(std::size(kTextureOps) == static_cast<std::size_t>(TextureOp::Count));

constexpr DWORD kTextureArgs[] = {D3DTA_DIFFUSE, D3DTA_CURRENT,  D3DTA_TEXTURE,
                                  D3DTA_TFACTOR, D3DTA_SPECULAR, D3DTA_TEMP};
static_assert(std::size(kTextureArgs) == static_cast<std::size_t>(TextureArg::Count));

constexpr DWORD kTextureFilters[] = {D3DTEXF_NONE, D3DTEXF_POINT, D3DTEXF_LINEAR, D3DTEXF_ANISOTROPIC};
static_assert(std::size(kTextureFilters) == static_cast<std::size_t>(TextureFilter::Count));

constexpr DWORD kTextureAddresses[] = {D3DTADDRESS_WRAP, D3DTADDRESS_MIRROR, D3DTADDRESS_CLAMP,
                                       D3DTADDRESS_BORDER, D3DTADDRESS_MIRRORONCE};
static_assert(std::size(kTextureAddresses) == static_cast<std::size_t>(TextureAddress::Count));

constexpr DWORD kTexCoordGens[] = {D3DTSS_TCI_PASSTHRU, D3DTSS_TCI_CAMERASPACENORMAL,
                                   D3DTSS_TCI_CAMERASPACEPOSITION, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR};
static_assert(std::size(kTexCoordGens) == static_cast<std::size_t>(TexCoordGen::Count));

constexpr DWORD kTextureTransforms[] = {D3DTTFF_DISABLE, D3DTTFF_COUNT1, D3DTTFF_COUNT2, D3DTTFF_COUNT3,
                                        D3DTTFF_COUNT4};
static_assert(std::size(kTextureTransforms) == static_cast<std::size_t>(TextureTransform::Count));

constexpr DWORD kColorWriteBits[] = {D3DCOLORWRITEENABLE_RED, D3DCOLORWRITEENABLE_GREEN,
                                     D3DCOLORWRITEENABLE_BLUE, D3DCOLORWRITEENABLE_ALPHA};
static_assert(std::size(kColorWriteBits) == static_cast<std::size_t>(ColorWriteBit::Count));

constexpr DWORD kTextureOpCaps[] = {
    D3DTEXOPCAPS_DISABLE, D3DTEXOPCAPS_SELECTARG1, D3DTEXOPCAPS_SELECTARG2,         D3DTEXOPCAPS_MODULATE,
    D3DTEXOPCAPS_ADD,     D3DTEXOPCAPS_BUMPENVMAP, D3DTEXOPCAPS_BUMPENVMAPLUMINANCE};
static_assert(std::size(kTextureOpCaps) == static_cast<std::size_t>(TextureOpCap::Count));

constexpr D3DLIGHTTYPE kLightTypes[] = {D3DLIGHT_POINT, D3DLIGHT_SPOT, D3DLIGHT_DIRECTIONAL};
static_assert(std::size(kLightTypes) == static_cast<std::size_t>(LightType::Count));

// Component-wise copies into the API's structs, used by the Material and Light conversions below.
D3DCOLORVALUE ToD3D(const ColorValue& c) {
  return {c.r, c.g, c.b, c.a};
}

D3DVECTOR ToD3D(const base::Vector3& v) {
  return {v.x, v.y, v.z};
}

}  // namespace

// Out-of-range values get D3DFMT_UNKNOWN, the same value index 0 holds.
D3DFORMAT ToD3D(Format format) {
  return Lookup(kFormats, format, D3DFMT_UNKNOWN);
}

// Linear search over the same table; a format with no entry, such as the D3DFMT_D24X8 that
// DepthFormat may choose, comes back as Format::Unknown.
Format FromD3D(D3DFORMAT format) {
  for (std::size_t i = 0; i < std::size(kFormats); ++i) {
    if (kFormats[i] == format) return static_cast<Format>(i);
  }
  return Format::Unknown;
}

D3DPOOL ToD3D(Pool pool) {
  return Lookup(kPools, pool, D3DPOOL_DEFAULT);
}

// Pools with no entry, such as D3DPOOL_SCRATCH, come back as Pool::Default.
Pool FromD3D(D3DPOOL pool) {
  for (std::size_t i = 0; i < std::size(kPools); ++i) {
    if (kPools[i] == pool) return static_cast<Pool>(i);
  }
  return Pool::Default;
}

// Each usage flag becomes its D3DUSAGE bit; UsageFromD3D below drops API usage bits that have no
// flag.
DWORD ToD3D(Usage usage) {
  return BitsToD3D(kUsageBits, usage);
}
Usage UsageFromD3D(DWORD usage) {
  return BitsFromD3D<UsageBit>(kUsageBits, usage);
}
DWORD ToD3D(LockFlags flags) {
  return BitsToD3D(kLockBits, flags);
}
DWORD ToD3D(Fvf fvf) {
  return BitsToD3D(kFvfBits, fvf);
}

// D3DFVF_XYZ and D3DFVF_XYZRHW share the position-type field, as do the texture counts.
Fvf FvfFromD3D(DWORD fvf) {
  Fvf result;
  // Position type and texture count are compared as whole fields instead of bit by bit. A field
  // value such as D3DFVF_XYZB1 or D3DFVF_TEX3 contains the bits of two table entries, and a
  // bitwise test would report both. Any other position type or texture count yields none of the
  // matching flags.
  const DWORD position = fvf & D3DFVF_POSITION_MASK;
  if (position == D3DFVF_XYZ) result |= FvfBit::Xyz;
  if (position == D3DFVF_XYZRHW) result |= FvfBit::XyzRhw;
  if (fvf & D3DFVF_NORMAL) result |= FvfBit::Normal;
  if (fvf & D3DFVF_PSIZE) result |= FvfBit::PointSize;
  if (fvf & D3DFVF_DIFFUSE) result |= FvfBit::Diffuse;
  if (fvf & D3DFVF_SPECULAR) result |= FvfBit::Specular;
  const DWORD textures = fvf & D3DFVF_TEXCOUNT_MASK;
  if (textures == D3DFVF_TEX1) result |= FvfBit::Tex1;
  if (textures == D3DFVF_TEX2) result |= FvfBit::Tex2;
  return result;
}

D3DPRIMITIVETYPE ToD3D(PrimitiveType type) {
  return Lookup(kPrimitiveTypes, type, D3DPT_TRIANGLELIST);
}
D3DRENDERSTATETYPE ToD3D(RenderState state) {
  // An out-of-range state maps to D3DRS_FORCE_DWORD, which names no render state of its own; the
  // three conversions below use the matching FORCE_DWORD value in the same way.
  return Lookup(kRenderStates, state, D3DRS_FORCE_DWORD);
}
D3DSAMPLERSTATETYPE ToD3D(SamplerState state) {
  return Lookup(kSamplerStates, state, D3DSAMP_FORCE_DWORD);
}
D3DTEXTURESTAGESTATETYPE ToD3D(TextureStageState state) {
  return Lookup(kTextureStageStates, state, D3DTSS_FORCE_DWORD);
}
D3DTRANSFORMSTATETYPE ToD3D(TransformState state) {
  return Lookup(kTransforms, state, D3DTS_FORCE_DWORD);
}
DWORD ToD3D(ClearFlags flags) {
  return BitsToD3D(kClearBits, flags);
}
D3DSWAPEFFECT ToD3D(SwapEffect effect) {
  return Lookup(kSwapEffects, effect, D3DSWAPEFFECT_DISCARD);
}
UINT ToD3D(PresentInterval interval) {
  // The cast gives the fallback the table's UINT type so that Lookup deduces a single Value type.
  return Lookup(kPresentIntervals, interval, static_cast<UINT>(D3DPRESENT_INTERVAL_DEFAULT));
}

// For enumerated kinds `raw` is an index into that kind's table, with a per-kind default when it
// is past the end. ColorWrite holds flag bits. Bool, Number and Float leave the switch and return
// `raw` unchanged, so float state arrives as its bit pattern.
DWORD ToD3D(StateValue value) {
  const std::uint32_t raw = value.raw();
  switch (value.kind()) {
    case ValueKind::Blend:
      return Lookup(kBlends, raw, DWORD{D3DBLEND_ONE});
    case ValueKind::BlendOp:
      return Lookup(kBlendOps, raw, DWORD{D3DBLENDOP_ADD});
    case ValueKind::Cull:
      return Lookup(kCulls, raw, DWORD{D3DCULL_NONE});
    case ValueKind::Compare:
      return Lookup(kCompares, raw, DWORD{D3DCMP_ALWAYS});
    case ValueKind::ShadeMode:
      return Lookup(kShadeModes, raw, DWORD{D3DSHADE_GOURAUD});
    case ValueKind::TextureOp:
      return Lookup(kTextureOps, raw, DWORD{D3DTOP_DISABLE});
    case ValueKind::TextureArg:
      return Lookup(kTextureArgs, raw, DWORD{D3DTA_CURRENT});
    case ValueKind::TextureFilter:
      return Lookup(kTextureFilters, raw, DWORD{D3DTEXF_LINEAR});
    case ValueKind::TextureAddress:
      return Lookup(kTextureAddresses, raw, DWORD{D3DTADDRESS_WRAP});
    case ValueKind::TexCoord:
      // TexCoord packs two parts: the high 16 bits index kTexCoordGens and the low 16 bits are a
      // coordinate-set number passed through. For example, raw (2 << 16) | 1 gives
      // D3DTSS_TCI_CAMERASPACEPOSITION | 1.
      return Lookup(kTexCoordGens, raw >> 16, DWORD{D3DTSS_TCI_PASSTHRU}) | (raw & 0xFFFF);
    case ValueKind::TextureTransform:
      return Lookup(kTextureTransforms, raw, DWORD{D3DTTFF_DISABLE});
    case ValueKind::ColorWrite:
      // Rebuilds the program's flag set from the raw bits, then maps each flag to its
      // D3DCOLORWRITEENABLE bit.
      return BitsToD3D(kColorWriteBits, ColorWrite::FromBits(raw));
    case ValueKind::Bool:
    case ValueKind::Number:
    case ValueKind::Float:
    case ValueKind::Count:
      break;
  }
  return raw;
}

namespace {

// The index of `value` in a table; the first entry when the device reports a value the
// program never sets.
template <std::size_t N>
std::uint32_t IndexIn(const DWORD (&table)[N], DWORD value) {
  for (std::size_t i = 0; i < N; ++i) {
    if (table[i] == value) return static_cast<std::uint32_t>(i);
  }
  return 0;
}

}  // namespace

// The inverse of ToD3D(StateValue). Enumerated kinds turn an API value back into its table index,
// unknown values land on index 0 through IndexIn, and the other kinds keep the value as it was
// read.
StateValue StateValueFromD3D(ValueKind kind, DWORD value) {
  switch (kind) {
    case ValueKind::Blend:
      return StateValueOf(kind, IndexIn(kBlends, value));
    case ValueKind::BlendOp:
      return StateValueOf(kind, IndexIn(kBlendOps, value));
    case ValueKind::Cull:
      return StateValueOf(kind, IndexIn(kCulls, value));
    case ValueKind::Compare:
      return StateValueOf(kind, IndexIn(kCompares, value));
    case ValueKind::ShadeMode:
      return StateValueOf(kind, IndexIn(kShadeModes, value));
    case ValueKind::TextureOp:
      return StateValueOf(kind, IndexIn(kTextureOps, value));
    case ValueKind::TextureArg:
      return StateValueOf(kind, IndexIn(kTextureArgs, value));
    case ValueKind::TextureFilter:
      return StateValueOf(kind, IndexIn(kTextureFilters, value));
    case ValueKind::TextureAddress:
      return StateValueOf(kind, IndexIn(kTextureAddresses, value));
    case ValueKind::TexCoord:
      // The generation mode sits in the high 16 bits of the API value, so only those bits are
      // matched against kTexCoordGens and the index is shifted back up, while the low 16 bits are
      // kept. D3DTSS_TCI_CAMERASPACENORMAL | 3 becomes (1 << 16) | 3, the packing ToD3D expects.
      return StateValueOf(kind, (IndexIn(kTexCoordGens, value & 0xFFFF0000u) << 16) | (value & 0xFFFF));
    case ValueKind::TextureTransform:
      return StateValueOf(kind, IndexIn(kTextureTransforms, value));
    case ValueKind::ColorWrite:
      // Color writes are a flag set, not an index, so they go through BitsFromD3D and the flag-set
      // constructor instead of StateValueOf.
      return StateValue(BitsFromD3D<ColorWriteBit>(kColorWriteBits, value));
    case ValueKind::Bool:
    case ValueKind::Number:
    case ValueKind::Float:
    case ValueKind::Count:
      break;
  }
  return StateValueOf(kind, value);
}

// Only the listed operations are reported; any other capability bits the driver sets are dropped.
TextureOpCaps TextureOpCapsFromD3D(DWORD caps) {
  return BitsFromD3D<TextureOpCap>(kTextureOpCaps, caps);
}

D3DMATERIAL9 ToD3D(const Material& material) {
  D3DMATERIAL9 result{};
  result.Diffuse = ToD3D(material.diffuse);
  result.Ambient = ToD3D(material.ambient);
  result.Specular = ToD3D(material.specular);
  result.Emissive = ToD3D(material.emissive);
  result.Power = material.power;
  return result;
}

D3DLIGHT9 ToD3D(const Light& light) {
  D3DLIGHT9 result{};
  // An out-of-range light type becomes a directional light.
  result.Type = Lookup(kLightTypes, light.type, D3DLIGHT_DIRECTIONAL);
  result.Diffuse = ToD3D(light.diffuse);
  result.Specular = ToD3D(light.specular);
  result.Ambient = ToD3D(light.ambient);
  result.Position = ToD3D(light.position);
  result.Direction = ToD3D(light.direction);
  result.Range = light.range;
  result.Falloff = light.falloff;
  result.Attenuation0 = light.attenuation0;
  result.Attenuation1 = light.attenuation1;
  result.Attenuation2 = light.attenuation2;
  result.Theta = light.theta;
  result.Phi = light.phi;
  return result;
}

D3DMATRIX ToD3D(const base::Matrix& matrix) {
  D3DMATRIX result;
  // The static_assert ties the two arrays' byte sizes, so the memcpy copies every element in the
  // program matrix's own layout; nothing is transposed.
  static_assert(sizeof(result.m) == sizeof(matrix.m));
  std::memcpy(result.m, matrix.m, sizeof(result.m));
  return result;
}

}  // namespace gfx::d3d9
