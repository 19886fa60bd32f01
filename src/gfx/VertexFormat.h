// Flexible vertex formats (which components a vertex has, in the API's fixed order) and the
// primitive types of draws, with the sizes a draw needs.
#pragma once

#include <cstdint>

#include "gfx/Flags.h"

namespace gfx {

// Xyz and XyzRhw exclude each other: XyzRhw marks vertices already in screen pixels.
enum class FvfBit { Xyz, XyzRhw, Normal, PointSize, Diffuse, Specular, Tex1, Tex2, Count };
using Fvf = Flags<FvfBit>;
constexpr Fvf operator|(FvfBit a, FvfBit b) {
  return Fvf(a) | b;
}

// Bytes of one vertex of the format (two floats per texture coordinate set).
constexpr std::uint32_t VertexSize(Fvf fvf) {
  std::uint32_t size = 0;
  if (fvf.Has(FvfBit::Xyz)) size += 12;
  if (fvf.Has(FvfBit::XyzRhw)) size += 16;
  if (fvf.Has(FvfBit::Normal)) size += 12;
  if (fvf.Has(FvfBit::PointSize)) size += 4;
  if (fvf.Has(FvfBit::Diffuse)) size += 4;
  if (fvf.Has(FvfBit::Specular)) size += 4;
  if (fvf.Has(FvfBit::Tex2)) {
    size += 16;
  } else if (fvf.Has(FvfBit::Tex1)) {
    size += 8;
  }
  return size;
}

enum class PrimitiveType { PointList, LineList, LineStrip, TriangleList, TriangleStrip, TriangleFan, Count };

// Vertices (or indices) that `primitives` primitives of the type consume.
constexpr std::uint32_t VerticesFor(PrimitiveType type, std::uint32_t primitives) {
  if (primitives == 0) return 0;
  switch (type) {
    case PrimitiveType::PointList:
      return primitives;
    case PrimitiveType::LineList:
      return primitives * 2;
    case PrimitiveType::LineStrip:
      return primitives + 1;
    case PrimitiveType::TriangleList:
      return primitives * 3;
    case PrimitiveType::TriangleStrip:
    case PrimitiveType::TriangleFan:
      return primitives + 2;
    case PrimitiveType::Count:
      break;
  }
  return 0;
}

}  // namespace gfx
