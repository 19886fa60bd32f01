// Names of the states and values effect files use, matched without regard to case, and the
// save and restore of what the passes change.
#include "gfx/EffectPassStates.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string_view>

#include "base/AsciiText.h"

namespace gfx {
namespace {

// Each name's position in this table is the RenderState value it stands for, since Add casts the
// index found by IndexOf straight to RenderState; the static_assert below checks only the count,
// so the order has to be kept in step with the enum by hand.
constexpr std::string_view kRenderStateNames[] = {
    "ZEnable",   "ZWriteEnable",     "ZFunc",          "AlphaBlendEnable",  "SrcBlend",
    "DestBlend", "AlphaTestEnable",  "AlphaRef",       "AlphaFunc",         "CullMode",
    "Lighting",  "Ambient",          "SpecularEnable", "DitherEnable",      "ShadeMode",
    "FogEnable", "ColorWriteEnable", "TextureFactor",  "PointSpriteEnable", "PointScaleEnable",
    "PointSize", "StencilEnable",    "BlendOp",
};
static_assert(std::size(kRenderStateNames) == static_cast<std::size_t>(RenderState::Count));

// Add looks names up in this table before the render and stage tables, so a name listed here is
// always treated as a sampler state, both inside a sampler_state block and in a pass.
constexpr std::string_view kSamplerStateNames[] = {"AddressU",  "AddressV",  "AddressW",
                                                   "MagFilter", "MinFilter", "MipFilter"};
static_assert(std::size(kSamplerStateNames) == static_cast<std::size_t>(SamplerState::Count));

// Like the render names, position here is the TextureStageState value; these states take a stage
// index, as in `ColorOp[1]`, and an unindexed name means stage 0.
constexpr std::string_view kStageStateNames[] = {
    "ColorOp",        "ColorArg1",
    "ColorArg2",      "AlphaOp",
    "AlphaArg1",      "AlphaArg2",
    "BumpEnvMat00",   "BumpEnvMat01",
    "BumpEnvMat10",   "BumpEnvMat11",
    "TexCoordIndex",  "BumpEnvLScale",
    "BumpEnvLOffset", "TextureTransformFlags",
};
static_assert(std::size(kStageStateNames) == static_cast<std::size_t>(TextureStageState::Count));

// In every value table below, position is the enum value that Named hands to StateValueOf, so
// "InvSrcAlpha" becomes Blend value 5; names such as "None", "Add" or "Disable" appear in more
// than one table without clashing because each state looks only in the table for its own kind.
constexpr std::string_view kBlendNames[] = {"Zero",      "One",         "SrcColor",  "InvSrcColor",
                                            "SrcAlpha",  "InvSrcAlpha", "DestAlpha", "InvDestAlpha",
                                            "DestColor", "InvDestColor"};
static_assert(std::size(kBlendNames) == static_cast<std::size_t>(Blend::Count));
constexpr std::string_view kBlendOpNames[] = {"Add", "Subtract", "RevSubtract", "Min", "Max"};
static_assert(std::size(kBlendOpNames) == static_cast<std::size_t>(BlendOp::Count));
constexpr std::string_view kCullNames[] = {"None", "CW", "CCW"};
static_assert(std::size(kCullNames) == static_cast<std::size_t>(Cull::Count));
constexpr std::string_view kCompareNames[] = {"Never",   "Less",     "Equal",        "LessEqual",
                                              "Greater", "NotEqual", "GreaterEqual", "Always"};
static_assert(std::size(kCompareNames) == static_cast<std::size_t>(Compare::Count));
constexpr std::string_view kShadeModeNames[] = {"Flat", "Gouraud"};
static_assert(std::size(kShadeModeNames) == static_cast<std::size_t>(ShadeMode::Count));
constexpr std::string_view kTextureOpNames[] = {
    "Disable",           "SelectArg1", "SelectArg2",          "Modulate",   "Modulate2x",
    "Modulate4x",        "Add",        "AddSigned",           "Subtract",   "BlendDiffuseAlpha",
    "BlendTextureAlpha", "BumpEnvMap", "BumpEnvMapLuminance", "DotProduct3"};
static_assert(std::size(kTextureOpNames) == static_cast<std::size_t>(TextureOp::Count));
constexpr std::string_view kTextureArgNames[] = {"Diffuse", "Current",  "Texture",
                                                 "TFactor", "Specular", "Temp"};
static_assert(std::size(kTextureArgNames) == static_cast<std::size_t>(TextureArg::Count));
constexpr std::string_view kTextureFilterNames[] = {"None", "Point", "Linear", "Anisotropic"};
static_assert(std::size(kTextureFilterNames) == static_cast<std::size_t>(TextureFilter::Count));
constexpr std::string_view kTextureAddressNames[] = {"Wrap", "Mirror", "Clamp", "Border", "MirrorOnce"};
static_assert(std::size(kTextureAddressNames) == static_cast<std::size_t>(TextureAddress::Count));
constexpr std::string_view kTextureTransformNames[] = {"Disable", "Count1", "Count2", "Count3", "Count4"};
static_assert(std::size(kTextureTransformNames) == static_cast<std::size_t>(TextureTransform::Count));
// Position is the bit number: Red is bit 0 and Alpha is bit 3, so four bits give numeric masks 0
// to 15.
constexpr std::string_view kColorWriteNames[] = {"Red", "Green", "Blue", "Alpha"};
static_assert(std::size(kColorWriteNames) == static_cast<std::size_t>(ColorWriteBit::Count));

using base::EqualsNoCase;
using base::Trim;

// Linear search that returns the position of the first name equal to `name` ignoring case, e.g.
// "zwriteenable" gives 1; nothing when no name matches.
template <std::size_t N>
std::optional<std::uint32_t> IndexOf(const std::string_view (&names)[N], std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (EqualsNoCase(names[i], name)) return static_cast<std::uint32_t>(i);
  }
  return std::nullopt;
}

// Decimal or 0x hexadecimal, nothing else after it.
std::optional<std::uint32_t> ParseUnsigned(std::string_view text) {
  // "0x1F" is read in base 16 as 31. "0x" alone is too short for the prefix test, so it is read as
  // decimal: from_chars stops after the "0" and the trailing-text check refuses it. A sign,
  // surrounding spaces or a value above 4294967295 also give nothing, so callers trim first.
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view text) {
  // One trailing f is dropped, so "1.5f" gives 1.5 and "f" alone gives nothing. The copy into a
  // std::string supplies the terminator strtof needs, and comparing `end` with the string's end
  // refuses trailing text such as "1.5x".
  if (!text.empty() && (text.back() == 'f' || text.back() == 'F')) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  const std::string digits(text);
  char* end = nullptr;
  const float value = std::strtof(digits.c_str(), &end);
  if (end != digits.c_str() + digits.size()) return std::nullopt;
  return value;
}

// The value is the table position converted by StateValueOf, so `kind` must be the kind whose enum
// the table follows.
template <std::size_t N>
std::optional<StateValue> Named(const std::string_view (&names)[N], ValueKind kind, std::string_view text) {
  const std::optional<std::uint32_t> index = IndexOf(names, text);
  if (!index) return std::nullopt;
  return StateValueOf(kind, *index);
}

// `Red | Green | Blue`, or the bits as a number.
std::optional<StateValue> ParseColorWrite(std::string_view text) {
  // A number is taken as the bit mask and must be below 16 with four bits. Otherwise the text is
  // split on '|' and each trimmed piece must name a bit, so "red | BLUE" sets bits 0 and 2, while
  // "Red|" fails on its empty last piece.
  if (const std::optional<std::uint32_t> bits = ParseUnsigned(text)) {
    if (*bits >= (1u << static_cast<unsigned>(ColorWriteBit::Count))) return std::nullopt;
    return StateValue(ColorWrite::FromBits(*bits));
  }
  ColorWrite flags;
  while (true) {
    const std::size_t bar = text.find('|');
    const std::optional<std::uint32_t> bit = IndexOf(kColorWriteNames, Trim(text.substr(0, bar)));
    if (!bit) return std::nullopt;
    flags |= static_cast<ColorWriteBit>(*bit);
    if (bar == std::string_view::npos) break;
    text.remove_prefix(bar + 1);
  }
  return StateValue(flags);
}

// Picks the parser for the kind the state expects. Bool takes true or false in any case, or 1 or
// 0. Number takes a plain unsigned value. Named kinds match their table. Count is no real kind and
// gives nothing.
std::optional<StateValue> ParseValue(ValueKind kind, std::string_view text) {
  switch (kind) {
    case ValueKind::Bool:
      if (EqualsNoCase(text, "true") || text == "1") return StateValue(true);
      if (EqualsNoCase(text, "false") || text == "0") return StateValue(false);
      return std::nullopt;
    case ValueKind::Number:
      if (auto value = ParseUnsigned(text)) return StateValue(*value);
      return std::nullopt;
    case ValueKind::Float:
      if (auto value = ParseFloat(text)) return StateValue(*value);
      return std::nullopt;
    case ValueKind::Blend:
      return Named(kBlendNames, kind, text);
    case ValueKind::BlendOp:
      return Named(kBlendOpNames, kind, text);
    case ValueKind::Cull:
      return Named(kCullNames, kind, text);
    case ValueKind::Compare:
      return Named(kCompareNames, kind, text);
    case ValueKind::ShadeMode:
      return Named(kShadeModeNames, kind, text);
    case ValueKind::TextureOp:
      return Named(kTextureOpNames, kind, text);
    case ValueKind::TextureArg:
      return Named(kTextureArgNames, kind, text);
    case ValueKind::TextureFilter:
      return Named(kTextureFilterNames, kind, text);
    case ValueKind::TextureAddress:
      return Named(kTextureAddressNames, kind, text);
    case ValueKind::TextureTransform:
      return Named(kTextureTransformNames, kind, text);
    case ValueKind::TexCoord:
      // Only the coordinate index can be written. Values above 0xFFFF are refused, which keeps
      // them out of the upper 16 bits that StateValueOf reads as the generation mode.
      if (auto value = ParseUnsigned(text); value && *value <= 0xFFFF) return StateValue(TexCoord{*value});
      return std::nullopt;
    case ValueKind::ColorWrite:
      return ParseColorWrite(text);
    case ValueKind::Count:
      break;
  }
  return std::nullopt;
}

// `Name` or `Name[index]`.
bool SplitName(std::string_view written, std::string_view& name, std::uint32_t& index, bool& indexed) {
  const std::size_t open = written.find('[');
  indexed = open != std::string_view::npos;
  name = Trim(written.substr(0, open));
  index = 0;
  if (!indexed) return true;
  if (written.back() != ']') return false;
  const std::optional<std::uint32_t> value =
      ParseUnsigned(Trim(written.substr(open + 1, written.size() - open - 2)));
  if (!value || *value > 255) return false;
  index = *value;
  return true;
}

std::string Describe(const EffectState& assignment) {
  return "line " + std::to_string(assignment.line) + ": '" + assignment.name + " = " + assignment.value + "'";
}

// Reads the device's present value of the state a change targets; the texture-stage case falls out
// of the switch so every path returns a value.
StateValue Current(const Device& device, const StateChange& change) {
  switch (change.target) {
    case StateChange::Target::Render:
      return device.GetRenderState(static_cast<RenderState>(change.state));
    case StateChange::Target::Sampler:
      return device.GetSamplerState(change.index, static_cast<SamplerState>(change.state));
    case StateChange::Target::TextureStage:
      break;
  }
  return device.GetTextureStageState(change.index, static_cast<TextureStageState>(change.state));
}

void Set(Device& device, const StateChange& change) {
  switch (change.target) {
    case StateChange::Target::Render:
      device.SetRenderState(static_cast<RenderState>(change.state), change.value);
      return;
    case StateChange::Target::Sampler:
      device.SetSamplerState(change.index, static_cast<SamplerState>(change.state), change.value);
      return;
    case StateChange::Target::TextureStage:
      device.SetTextureStageState(change.index, static_cast<TextureStageState>(change.state), change.value);
      return;
  }
}

}  // namespace

// Turns a raw 32-bit state value into a typed one. Float reinterprets the bits, so 0x3F800000 is
// 1.0f. TexCoord splits the value, so 0x00010002 is index 2 with generation mode 1. Number and
// Count keep the raw value as it is.
StateValue StateValueOf(ValueKind kind, std::uint32_t raw) {
  switch (kind) {
    case ValueKind::Bool:
      return StateValue(raw != 0);
    case ValueKind::Float:
      return StateValue(std::bit_cast<float>(raw));
    case ValueKind::Blend:
      return StateValue(static_cast<Blend>(raw));
    case ValueKind::BlendOp:
      return StateValue(static_cast<BlendOp>(raw));
    case ValueKind::Cull:
      return StateValue(static_cast<Cull>(raw));
    case ValueKind::Compare:
      return StateValue(static_cast<Compare>(raw));
    case ValueKind::ShadeMode:
      return StateValue(static_cast<ShadeMode>(raw));
    case ValueKind::TextureOp:
      return StateValue(static_cast<TextureOp>(raw));
    case ValueKind::TextureArg:
      return StateValue(static_cast<TextureArg>(raw));
    case ValueKind::TextureFilter:
      return StateValue(static_cast<TextureFilter>(raw));
    case ValueKind::TextureAddress:
      return StateValue(static_cast<TextureAddress>(raw));
    case ValueKind::TexCoord:
      return StateValue(TexCoord{raw & 0xFFFF, static_cast<TexCoordGen>(raw >> 16)});
    case ValueKind::TextureTransform:
      return StateValue(static_cast<TextureTransform>(raw));
    case ValueKind::ColorWrite:
      return StateValue(ColorWrite::FromBits(raw));
    case ValueKind::Number:
    case ValueKind::Count:
      break;
  }
  return StateValue(raw);
}

// Stops at the first bad assignment; assignments before it in the same span have already been
// added to changes_ and stay there.
bool EffectPassStates::AddPassStates(std::span<const EffectState> states, std::string& error) {
  for (const EffectState& assignment : states) {
    if (!Add(assignment, false, 0, error)) return false;
  }
  return true;
}

// Every assignment is aimed at sampler `sampler`, so the names must carry no index.
bool EffectPassStates::AddSamplerStates(std::uint32_t sampler, std::span<const EffectState> states,
                                        std::string& error) {
  for (const EffectState& assignment : states) {
    if (!Add(assignment, true, sampler, error)) return false;
  }
  return true;
}

// Names are tried in a fixed order. Sampler names come first, then render names (outside a sampler
// block and without an index), then stage names (outside a sampler block). So "ZEnable[1]" and a
// render name inside sampler_state both end as unknown states.
bool EffectPassStates::Add(const EffectState& assignment, bool inSampler, std::uint32_t sampler,
                           std::string& error) {
  std::string_view name;
  std::uint32_t index = 0;
  bool indexed = false;
  if (!SplitName(assignment.name, name, index, indexed)) {
    error = Describe(assignment) + " has a bad index";
    return false;
  }
  StateChange change;
  ValueKind kind = ValueKind::Count;
  if (const auto state = IndexOf(kSamplerStateNames, name)) {
    // In a sampler_state block the sampler is the block's; in a pass it is the index.
    if (inSampler && indexed) {
      error = Describe(assignment) + ": a sampler_state takes no index";
      return false;
    }
    change.target = StateChange::Target::Sampler;
    change.index = inSampler ? sampler : index;
    change.state = static_cast<int>(*state);
    kind = ExpectedKind(static_cast<SamplerState>(*state));
  } else if (const auto render = IndexOf(kRenderStateNames, name); render && !inSampler && !indexed) {
    change.target = StateChange::Target::Render;
    change.state = static_cast<int>(*render);
    kind = ExpectedKind(static_cast<RenderState>(*render));
  } else if (const auto stage = IndexOf(kStageStateNames, name); stage && !inSampler) {
    // Stages are numbered 0 to 7; SplitName has already limited the index to 255.
    if (index >= 8) {
      error = Describe(assignment) + ": there are 8 texture stages";
      return false;
    }
    change.target = StateChange::Target::TextureStage;
    change.index = index;
    change.state = static_cast<int>(*stage);
    kind = ExpectedKind(static_cast<TextureStageState>(*stage));
  } else {
    error = Describe(assignment) + ": unknown state '" + std::string(name) + "'";
    return false;
  }
  // The value is trimmed, then parsed by the kind this particular state expects, so "Less" is
  // accepted for ZFunc but not for ZEnable.
  const std::optional<StateValue> value = ParseValue(kind, Trim(assignment.value));
  if (!value) {
    error = Describe(assignment) + ": '" + std::string(Trim(assignment.value)) + "' is not a value of '" +
            std::string(name) + "'";
    return false;
  }
  change.value = *value;
  // A later assignment of the same state wins, as it would on the device.
  std::erase_if(changes_, [&](const StateChange& earlier) { return earlier.SameState(change); });
  changes_.push_back(change);
  return true;
}

// Sets only the states this pass lists, in changes_ order; every other device state is left as it
// is.
void EffectPassStates::Apply(Device& device) const {
  for (const StateChange& change : changes_) Set(device, change);
}

// Call before Apply. A state already saved, even by an earlier Save for another pass, keeps its
// first saved value, so Restore returns the device to how it was before the first Save.
void SavedStates::Save(const Device& device, const EffectPassStates& states) {
  for (const StateChange& change : states.changes()) {
    const bool known = std::any_of(saved_.begin(), saved_.end(),
                                   [&](const StateChange& saved) { return saved.SameState(change); });
    if (known) continue;
    StateChange saved = change;
    saved.value = Current(device, change);
    saved_.push_back(saved);
  }
}

// Writes back the saved values in the order they were saved, then empties the list so the next
// Save starts fresh.
void SavedStates::Restore(Device& device) {
  for (const StateChange& saved : saved_) Set(device, saved);
  saved_.clear();
}

}  // namespace gfx
