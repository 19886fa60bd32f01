// What an adapter can do (the part the program asks about) and the settings of a device.
#pragma once

#include <cstdint>

#include "gfx/Flags.h"
#include "gfx/Format.h"

namespace gfx {

// Texture-stage operations an adapter may support.
enum class TextureOpCap {
  Disable,
  SelectArg1,
  SelectArg2,
  Modulate,
  Add,
  BumpEnvMap,
  BumpEnvMapLuminance,
  Count
};
using TextureOpCaps = Flags<TextureOpCap>;

struct DeviceCaps {
  std::uint32_t adapterOrdinal = 0;
  TextureOpCaps textureOps{};
  std::uint32_t maxTextureWidth = 0;
  std::uint32_t maxTextureHeight = 0;
  std::uint32_t maxSimultaneousTextures = 0;
  std::uint32_t vertexShaderVersion = 0;  // major << 8 | minor, e.g. 0x300
  std::uint32_t pixelShaderVersion = 0;
  bool hardwareVertexProcessing = false;
};

// An adapter offered for the device: its capabilities, its display format and the answers
// to the format checks the program needs, so that accepting it is a pure decision.
struct AdapterInfo {
  DeviceCaps caps{};
  Format adapterFormat = Format::X8R8G8B8;
  bool v8u8Textures = false;  // textures of Format::V8U8 can be created on this adapter
};

enum class SwapEffect { Discard, Flip, Copy, Count };
enum class PresentInterval { Default, One, Immediate, Count };

// How the device is created; the device-settings callback may change it.
struct DeviceSettings {
  std::uint32_t backBufferWidth = 0;
  std::uint32_t backBufferHeight = 0;
  bool windowed = true;
  SwapEffect swapEffect = SwapEffect::Discard;
  PresentInterval presentInterval = PresentInterval::Default;
};

}  // namespace gfx
