// The lake's ripple map: 256 x 256 signed du/dv pairs (V8U8 texels, du in the low byte), either
// taken from a picture stored under the lake's key or made from a tileable height field.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/ScaledCopy.h"

namespace layers {

constexpr std::uint32_t kLakeBumpSize = 256;

// One V8U8 texel per pixel of the picture: du = red - 128, dv = green - 128 (A8R8G8B8 pixels,
// blue in the first byte). Rows are packed.
std::vector<std::uint16_t> BumpFromPicture(const gfx::ConstPixels32& picture);

// A 256 x 256 ripple map from a height field that tiles in both directions. Steepness grows with
// the amplitude (0 gives flat water); the ripples' contrast fades from full at the bottom row to
// (1 - gradientAlpha) at the top, as if a grey veil lay over the far water.
std::vector<std::uint16_t> StandInBump(float amplitude, float gradientAlpha);

}  // namespace layers
