// What runtime objects hand the layer to draw: geometry in buffers with its texture and
// transform, mesh part lists, animated sprite meshes, and the pre-transformed colour quad of
// the slide transition.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/Matrix.h"
#include "gfx/Device.h"

// Geometry in a vertex buffer (and an index buffer when indexed), drawn as one call.
struct DrawGeometry {
  gfx::VertexBufferPtr vertices;
  gfx::IndexBufferPtr indices;
  std::uint32_t vertexCount = 0;
  gfx::PrimitiveType primitiveType = gfx::PrimitiveType::TriangleStrip;
  std::uint32_t primitiveCount = 0;
  gfx::TexturePtr texture;
  base::Matrix transform = base::MatrixIdentity();
};

// Parts of a mesh (32-byte position, normal, texture vertices), each at its own transform.
struct MeshPart {
  DrawGeometry geometry;
  bool mirrored = false;  // drawn with counter-clockwise culling
};
struct MeshPartList {
  std::vector<MeshPart> parts;
  gfx::TexturePtr texture;
  bool translucent = false;
};

// A sprite mesh of 24-byte coloured vertices showing one frame of an animated texture, with
// an optional second texture drawn over it.
struct AnimatedMesh {
  DrawGeometry geometry;  // its texture is the current frame's
  gfx::TexturePtr secondTexture;
  bool additive = false;
};

// A pre-transformed quad with vertex colours (x, y, z, rhw, colour: 20 bytes), drawn from the
// CPU as a two-triangle strip.
struct ColorQuad {
  struct Vertex {
    float x = 0, y = 0, z = 0, rhw = 1;
    gfx::Color color = 0;
  };
  static_assert(sizeof(Vertex) == 20);
  static constexpr gfx::Fvf kFvf = gfx::FvfBit::XyzRhw | gfx::FvfBit::Diffuse;

  std::array<Vertex, 4> vertices{};
};
