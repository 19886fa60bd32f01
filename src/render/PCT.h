// The sprite vertex: position in picture pixels, ARGB colour, one texture coordinate.
#pragma once

#include <cstdint>

#include "gfx/VertexFormat.h"

namespace DX_V {

struct PCT {
  // Position, diffuse colour and one texture coordinate set: the API's code 0x142.
  static constexpr gfx::Fvf kFvf = gfx::FvfBit::Xyz | gfx::FvfBit::Diffuse | gfx::FvfBit::Tex1;

  float x = 0, y = 0, z = 0;
  std::uint32_t colour = 0;  // alpha in the top byte, then red, green, blue
  float u = 0, v = 0;
};
static_assert(sizeof(PCT) == 24, "a sprite vertex is 24 packed bytes");
static_assert(gfx::VertexSize(PCT::kFvf) == sizeof(PCT), "the format describes the struct");

}  // namespace DX_V
