// What a device resource is: the descriptions that creation takes and that resources report.
#pragma once

#include <cstdint>

#include "gfx/Format.h"
#include "gfx/VertexFormat.h"

namespace gfx {

struct SurfaceDesc {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  Format format = Format::Unknown;
  Usage usage{};
  Pool pool = Pool::Default;

  friend bool operator==(const SurfaceDesc&, const SurfaceDesc&) = default;
};

// levels = 0 asks for the full chain down to 1 x 1.
struct TextureDesc {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t levels = 1;
  Usage usage{};
  Format format = Format::A8R8G8B8;
  Pool pool = Pool::Managed;

  friend bool operator==(const TextureDesc&, const TextureDesc&) = default;
};

struct VertexBufferDesc {
  std::uint32_t size = 0;  // bytes
  Usage usage{};
  Fvf fvf{};  // empty for buffers read through a declaration or an effect
  Pool pool = Pool::Managed;

  friend bool operator==(const VertexBufferDesc&, const VertexBufferDesc&) = default;
};

struct IndexBufferDesc {
  std::uint32_t size = 0;  // bytes
  Usage usage{};
  Format format = Format::Index16;
  Pool pool = Pool::Managed;

  friend bool operator==(const IndexBufferDesc&, const IndexBufferDesc&) = default;
};

// Memory of a locked texture level or surface: rows `pitch` bytes apart.
struct LockedRect {
  void* bits = nullptr;
  std::uint32_t pitch = 0;
};

}  // namespace gfx
