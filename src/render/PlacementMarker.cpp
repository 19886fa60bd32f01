// The placement marker quad shared by the sprite and 3D runtime objects.
#include "render/PlacementMarker.h"

#include <cstdint>

#include "layers/DS_ABRender.h"
#include "resources/RenderDevice.h"

// Makes a new four-vertex buffer on every call, copies the quad's corners into it at z 0 in one
// shade, and hands it to the layer as a triangle strip, so the corners must already be in strip
// order; nothing is drawn when there is no device or buffer, or the lock fails.
void DrawPlacementMarker(DS_ABRender& layer, const std::array<PlacementVertex, 4>& quad, bool fourKinds,
                         bool steady) {
  gfx::Device* device = resources::RenderDevice();
  if (!device) return;
  struct PointVertex {
    float x, y, z;
    std::uint32_t colour;
  };
  static_assert(sizeof(PointVertex) == 16);
  // ARGB with alpha byte 0x88 and zero red, green and blue: a translucent black.
  constexpr std::uint32_t kShade = 0x88000000;
  DrawGeometry points;
  points.vertices = device->CreateVertexBuffer({.size = sizeof(PointVertex) * 4,
                                                .usage = gfx::Usage(gfx::UsageBit::WriteOnly),
                                                .fvf = gfx::FvfBit::Xyz | gfx::FvfBit::Diffuse,
                                                .pool = gfx::Pool::Managed});
  if (!points.vertices) return;
  {
    // The braces end the lock before the draw, so the buffer is unlocked when the layer uses it.
    gfx::BufferLock<gfx::VertexBuffer> lock(*points.vertices);
    if (!lock) return;
    auto* vertex = static_cast<PointVertex*>(lock.data());
    for (const PlacementVertex& corner : quad) *vertex++ = {corner.x, corner.y, 0.0f, kShade};
  }
  // A strip of four vertices makes 4 - 2 = 2 triangles.
  points.vertexCount = 4;
  points.primitiveType = gfx::PrimitiveType::TriangleStrip;
  points.primitiveCount = 2;
  layer.DrawMarkers(points, fourKinds, steady);
}
