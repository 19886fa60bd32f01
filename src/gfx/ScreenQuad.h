// A textured quad in screen pixels (pre-transformed vertices with a colour), drawn as a
// two-triangle strip over a rectangle of the back buffer. Its buffer is managed, so it
// survives a device reset; its texture is a counted reference of its own.
#pragma once

#include <cstdint>

#include "gfx/Device.h"

namespace gfx {

class ScreenQuad {
 public:
  struct Vertex {
    float x, y, z, rhw;
    Color color;
    float u, v;
  };
  static_assert(sizeof(Vertex) == 28, "pre-transformed vertex with colour and one texture coordinate set");
  static constexpr Fvf kFvf = FvfBit::XyzRhw | FvfBit::Diffuse | FvfBit::Tex1;

  // Creates the buffer and writes the quad over (0, 0)..(width, height); false when the
  // buffer cannot be created or written.
  bool Create(Device& device, float width, float height, Color color);

  void SetTexture(TexturePtr texture) { texture_ = std::move(texture); }
  void ReleaseTexture() { texture_.reset(); }
  const TexturePtr& texture() const { return texture_; }
  const VertexBufferPtr& buffer() const { return buffer_; }

  // Blends the quad over the target (source alpha times the vertex colour's alpha) without a
  // depth test; the texture's alpha is modulated only for this draw.
  void Draw(Device& device) const;

 private:
  VertexBufferPtr buffer_;
  TexturePtr texture_;
};

}  // namespace gfx
