// A textured quad in screen pixels (pre-transformed vertices with a colour), drawn as a
// two-triangle strip over a rectangle of the back buffer. Its buffer is managed, so it
// survives a device reset; its texture is a counted reference of its own.
#pragma once

#include <array>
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

  using Corners = std::array<Vertex, 4>;

  // Creates the buffer and writes the quad over (0, 0)..(width, height); false when the
  // buffer cannot be created or written.
  bool Create(Device& device, float width, float height, Color color);
  // Creates the buffer and writes the given strip vertices (own corners, texture coordinates
  // and colours); false when the buffer cannot be created or written.
  bool Create(Device& device, const Corners& corners);
  // Rewrites the vertices of a created quad; false without a buffer or when it cannot be locked.
  bool Write(const Corners& corners);

  // The corners of the quad over (0, 0)..(width, height) that Create(device, width, height,
  // color) writes, texel onto pixel.
  static Corners Covering(float width, float height, Color color);
  // The strip vertices of the rectangle (left, top)..(right, bottom) in screen pixels, z 0 and
  // rhw 1, one colour, texture coordinates (u0, v0) at the top left to (u1, v1) at the bottom
  // right: bottom left, top left, bottom right, top right.
  static Corners Rectangle(float left, float top, float right, float bottom, Color color, float u0 = 0,
                           float v0 = 0, float u1 = 1, float v1 = 1);

  void SetTexture(TexturePtr texture) { texture_ = std::move(texture); }
  void ReleaseTexture() { texture_.reset(); }
  const TexturePtr& texture() const { return texture_; }
  const VertexBufferPtr& buffer() const { return buffer_; }

  // Blends the quad over the target (source alpha times the vertex colour's alpha) without a
  // depth test; the texture's alpha is modulated only for this draw.
  void Draw(Device& device) const;
  // Only the stream and the draw call, for callers that set the states themselves (for example
  // drawing without blending).
  void DrawWithCurrentStates(Device& device) const;

 private:
  VertexBufferPtr buffer_;
  TexturePtr texture_;
};

}  // namespace gfx
