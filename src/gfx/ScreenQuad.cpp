// The screen quad's vertices and its drawing states.
#include "gfx/ScreenQuad.h"

#include <cstring>

namespace gfx {

ScreenQuad::Corners ScreenQuad::Rectangle(float left, float top, float right, float bottom, Color color,
                                          float u0, float v0, float u1, float v1) {
  // In strip order the first three vertices make one triangle and the last three the other, so the
  // two triangles share the top-left to bottom-right diagonal and cover the rectangle exactly
  // once.
  return {{
      {left, bottom, 0, 1, color, u0, v1},
      {left, top, 0, 1, color, u0, v0},
      {right, bottom, 0, 1, color, u1, v1},
      {right, top, 0, 1, color, u1, v0},
  }};
}

// Pixel centres lie on whole coordinates: shifting by half a pixel maps each texel onto
// exactly one pixel instead of sampling between two.
ScreenQuad::Corners ScreenQuad::Covering(float width, float height, Color color) {
  // For width 640 the quad runs from x = -0.5 to 639.5 with u from 0 to 1, so the centre of pixel
  // k gets u = (k + 0.5) / 640, which is the centre of texel k.
  return Rectangle(-0.5f, -0.5f, width - 0.5f, height - 0.5f, color);
}

bool ScreenQuad::Create(Device& device, float width, float height, Color color) {
  return Create(device, Covering(width, height, color));
}

bool ScreenQuad::Create(Device& device, const Corners& corners) {
  // Four 28-byte vertices make a 112-byte buffer. If creation fails, buffer_ is null and Write
  // reports false.
  buffer_ = device.CreateVertexBuffer(
      {.size = 4 * sizeof(Vertex), .usage = UsageBit::WriteOnly, .fvf = kFvf, .pool = Pool::Managed});
  return Write(corners);
}

bool ScreenQuad::Write(const Corners& corners) {
  if (!buffer_) return false;
  BufferLock<VertexBuffer> lock(*buffer_);
  if (!lock) return false;
  std::memcpy(lock.data(), corners.data(), sizeof(Vertex) * corners.size());
  return true;
}

void ScreenQuad::Draw(Device& device) const {
  if (!buffer_) return;
  device.SetRenderState(RenderState::AlphaBlendEnable, true);
  device.SetRenderState(RenderState::SrcBlend, Blend::SrcAlpha);
  device.SetRenderState(RenderState::DestBlend, Blend::InvSrcAlpha);
  device.SetRenderState(RenderState::ZEnable, false);
  device.SetTextureStageState(0, TextureStageState::AlphaOp, TextureOp::Modulate);
  DrawWithCurrentStates(device);
  // Blending and the disabled depth test stay set after the draw; only stage 0's alpha operation
  // is put back to SelectArg1.
  device.SetTextureStageState(0, TextureStageState::AlphaOp, TextureOp::SelectArg1);
}

void ScreenQuad::DrawWithCurrentStates(Device& device) const {
  if (!buffer_) return;
  device.SetTexture(0, texture_.get());
  device.SetNoVertexShader();
  device.SetFvf(kFvf);
  device.SetStreamSource(0, buffer_.get(), 0, sizeof(Vertex));
  // A strip of two triangles consumes 2 + 2 = 4 vertices, exactly what the buffer holds.
  device.DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2);
}

}  // namespace gfx
