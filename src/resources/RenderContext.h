// The 2D transform chain every layer draws through: picture pixels -> (object) -> extra ->
// camera -> mode scale -> picture-to-target, the border quads around the picture, and what the
// placement of the picture left for hit tests and image effects. One for the process.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/Matrix.h"
#include "base/Vector.h"
#include "gfx/Device.h"

namespace resources {

// One vertex of a textured quad: position and one texture coordinate (20 bytes).
struct QuadVertex {
  float x = 0, y = 0, z = 0;
  float u = 0, v = 0;
};
static_assert(sizeof(QuadVertex) == 20);

// Four strip vertices in a managed, write-only vertex buffer (it survives a device reset),
// drawn as a two-triangle strip with its texture at its own transform.
struct TexturedQuad {
  static constexpr gfx::Fvf kFvf = gfx::FvfBit::Xyz | gfx::FvfBit::Tex1;
  static constexpr std::uint32_t kStride = sizeof(QuadVertex);

  // Makes the buffer (replacing any earlier one); false when the device refuses it.
  bool Create(gfx::Device& device);
  // Writes all four vertices under one lock; false without a buffer or when the lock fails.
  bool Write(const std::array<QuadVertex, 4>& vertices);

  gfx::VertexBufferPtr buffer;
  gfx::TexturePtr texture;
  base::Matrix transform = base::MatrixIdentity();
};

// Where the picture ended up on the back buffer, for image effects: the ratios back-buffer
// size / target size, the fitted picture rectangle in back-buffer pixels (strip order) and the
// picture's size.
struct PictureFrame {
  float ratioX = 1.0f;
  float ratioY = 1.0f;
  std::array<QuadVertex, 4> rect{};
  std::int32_t width = 0;
  std::int32_t height = 0;
};

struct RenderContext {
  RenderContext();

  // Sets the device's world, view and projection transforms from the context.
  void ApplyTransforms(gfx::Device& device) const;
  // object x extra x camera x mode scale x picture-to-target (mode 3 leaves out extra and
  // camera); SetObjectWorld also sets it as the device's world transform.
  base::Matrix ObjectWorld(const base::Matrix& object) const;
  void SetObjectWorld(gfx::Device& device, const base::Matrix& object) const;
  // The four border quads with their textures, after ApplyTransforms.
  void DrawBorders(gfx::Device& device) const;
  // A point in window pixels as picture pixels (z 0), through the picture frame record and the
  // mode scale, zoom and pan; the extra matrix is not taken into account.
  base::Vector3 WindowToPicture(float x, float y) const;
  // The camera matrix for zoom z and pan (px, py) in -1..1, with zoom and bx, by kept.
  void SetCamera(float z, float px, float py);

  base::Matrix pictureToTarget = base::MatrixIdentity();
  base::Matrix modeScale = base::MatrixIdentity();
  base::Matrix world = base::MatrixIdentity();
  base::Matrix view;  // left-handed look-at from (0, 0, -1) to the origin, y up
  base::Matrix projection = base::MatrixIdentity();
  base::Matrix camera = base::MatrixIdentity();
  base::Matrix extra = base::MatrixIdentity();
  std::array<TexturedQuad, 4> borders;  // left, right, top, bottom

  int mode = 1;  // picture position: 0 Stretch, 1 Fit, 2 Fill, 3 render-target pass
  std::int32_t pictureWidth = 0;
  std::int32_t pictureHeight = 0;
  float ratioX = 1.0f;  // target width / fitted picture width
  float ratioY = 1.0f;  // target height / fitted picture height
  float pixelsPerTargetPixel = 1.0f;
  // Mode scale terms: 1 / sx, 1 / sy and the offsets that centre the scaling.
  float invScaleX = 1.0f, invScaleY = 1.0f, offsetX = 0.0f, offsetY = 0.0f;
  // What the camera wrote with its matrix: zoom z and translation (bx, by).
  float zoom = 1.0f, bx = 0.0f, by = 0.0f;

  PictureFrame frame;
  // Target sizes saved by the layers' PushTargetSize.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> sizeStack;
};

// The process's render context.
RenderContext& TheRenderContext();

}  // namespace resources
