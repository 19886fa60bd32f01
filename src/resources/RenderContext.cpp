// The render context's operations: the transform chain, the borders, hit-test mapping and the
// camera matrix.
#include "resources/RenderContext.h"

namespace resources {

RenderContext::RenderContext()
    : view(base::MatrixLookAtLH({0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f})) {}

RenderContext& TheRenderContext() {
  static RenderContext context;
  return context;
}

void RenderContext::ApplyTransforms(gfx::Device& device) const {
  device.SetTransform(gfx::TransformState::World, world);
  device.SetTransform(gfx::TransformState::View, view);
  device.SetTransform(gfx::TransformState::Projection, projection);
}

base::Matrix RenderContext::ObjectWorld(const base::Matrix& object) const {
  // Inside the render-target pass the picture fills the target, so neither the camera nor a
  // special layer's extra transform may move it there.
  if (mode == 3) return object * modeScale * pictureToTarget;
  return object * extra * camera * modeScale * pictureToTarget;
}

void RenderContext::SetObjectWorld(gfx::Device& device, const base::Matrix& object) const {
  device.SetTransform(gfx::TransformState::World, ObjectWorld(object));
}

void RenderContext::DrawBorders(gfx::Device& device) const {
  ApplyTransforms(device);
  SetObjectWorld(device, borders[0].transform);
  for (const TexturedQuad& quad : borders) {
    if (!quad.buffer) continue;
    device.SetTexture(0, quad.texture.get());
    device.SetNoVertexShader();
    device.SetFvf(TexturedQuad::kFvf);
    device.SetStreamSource(0, quad.buffer.get(), 0, TexturedQuad::kStride);
    device.DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 2);
  }
}

base::Vector3 RenderContext::WindowToPicture(float x, float y) const {
  // The fitted rectangle's strip order: (left, bottom), (left, top), (right, bottom), ...
  const float left = frame.rect[1].x;
  const float top = frame.rect[1].y;
  const float right = frame.rect[2].x;
  const float bottom = frame.rect[0].y;
  // Before any placement the rectangle is empty; the point then maps to the picture's origin.
  const float fittedX =
      right != left ? static_cast<float>(frame.width) * (x * frame.ratioX - left) / (right - left) : 0.0f;
  const float fittedY =
      bottom != top ? static_cast<float>(frame.height) * (y * frame.ratioY - top) / (bottom - top) : 0.0f;
  return {fittedX * invScaleX / zoom - (offsetX / zoom + bx),
          fittedY * invScaleY / zoom - (offsetY / zoom + by), 0.0f};
}

void RenderContext::SetCamera(float z, float px, float py) {
  // A zoom of 0 would divide by zero below and collapse the picture to a point.
  if (!(z > 0.0f)) z = 1.0f;
  const float w = static_cast<float>(pictureWidth);
  const float h = static_cast<float>(pictureHeight);
  const float ox = (1.0f - z) * w / (2.0f * z);
  const float oy = (1.0f - z) * h / (2.0f * z);
  // Where the placed picture starts, in picture pixels at this zoom: panning from -1 to 1
  // then slides the zoomed picture from one edge of the target to the other.
  const base::Matrix placed = modeScale * pictureToTarget;
  const float mx = placed(0, 0) != 0.0f ? placed(3, 0) / placed(0, 0) / z : 0.0f;
  const float my = placed(1, 1) != 0.0f ? placed(3, 1) / placed(1, 1) / z : 0.0f;
  zoom = z;
  bx = (mx + ox) * (px + 1.0f) - mx;
  by = (my + oy) * (py + 1.0f) - my;
  camera = base::MatrixTranslation(bx, by, 0.0f) * base::MatrixScaling(z, z, 1.0f);
}

}  // namespace resources
