// Pixel and index formats, memory pools, usage and lock flags of device resources.
#pragma once

#include <cstdint>

#include "gfx/Flags.h"

namespace gfx {

enum class Format {
  Unknown,
  A8R8G8B8,
  X8R8G8B8,
  R5G6B5,
  A8,
  L8,
  V8U8,    // signed du/dv pairs of bump environment maps
  V16U16,  // the same with 16-bit components
  D24S8,
  D16,
  Index16,
  Index32,
  Count
};

// Bytes of one texel or index; 0 for Unknown.
constexpr std::uint32_t BytesPerElement(Format format) {
  switch (format) {
    case Format::A8R8G8B8:
    case Format::X8R8G8B8:
    case Format::V16U16:
    case Format::D24S8:
    case Format::Index32:
      return 4;
    case Format::R5G6B5:
    case Format::V8U8:
    case Format::D16:
    case Format::Index16:
      return 2;
    case Format::A8:
    case Format::L8:
      return 1;
    case Format::Unknown:
    case Format::Count:
      break;
  }
  return 0;
}

// Where a resource lives. Default-pool resources are lost with the device and must all be
// released before it can be reset; managed ones survive a reset.
enum class Pool { Default, Managed, SystemMem, Count };

enum class UsageBit { RenderTarget, DepthStencil, Dynamic, WriteOnly, Count };
using Usage = Flags<UsageBit>;
constexpr Usage operator|(UsageBit a, UsageBit b) {
  return Usage(a) | b;
}

enum class LockBit { ReadOnly, Discard, NoOverwrite, Count };
using LockFlags = Flags<LockBit>;

}  // namespace gfx
