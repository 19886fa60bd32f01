// Colour with transparency: construction and the combined value.
#include "parameters/MediaColor.h"

namespace {

constexpr float kAlphaPerPercent = -2.55f;
constexpr float kOpaqueAlpha = 255.0f;

}  // namespace

MediaColor::MediaColor(std::uint32_t color, unsigned int transparencyPercent)
    : MediaParamT<std::uint32_t>(color), transparency_(transparencyPercent, kAlphaPerPercent, kOpaqueAlpha) {}

std::uint32_t MediaColor::ColorWithAlpha() const {
  // Alpha goes in the top byte and the colour's low 24 bits are kept. Alpha 0x80 with a value of
  // 0xFF123456 gives 0x80123456.
  return (static_cast<std::uint32_t>(Alpha()) << 24) | (Value() & 0x00FFFFFFu);
}
