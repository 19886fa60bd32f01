// The screen quad's vertices and its drawing states.
#include "gfx/ScreenQuad.h"

#include <cstring>

namespace gfx {

bool ScreenQuad::Create(Device& device, float width, float height, Color color) {
  buffer_ = device.CreateVertexBuffer(
      {.size = 4 * sizeof(Vertex), .usage = UsageBit::WriteOnly, .fvf = kFvf, .pool = Pool::Managed});
  if (!buffer_) return false;
  // Pixel centres lie on whole coordinates: shifting by half a pixel maps each texel onto
  // exactly one pixel instead of sampling between two.
  const float l = -0.5f, t = -0.5f, r = width - 0.5f, b = height - 0.5f;
  const Vertex vertices[4] = {
      {l, b, 0, 1, color, 0, 1},
      {l, t, 0, 1, color, 0, 0},
      {r, b, 0, 1, color, 1, 1},
      {r, t, 0, 1, color, 1, 0},
  };
  BufferLock<VertexBuffer> lock(*buffer_);
  if (!lock) return false;
  std::memcpy(lock.data(), vertices, sizeof(vertices));
  return true;
}

void ScreenQuad::Draw(Device& device) const {
  if (!buffer_) return;
  device.SetRenderState(RenderState::AlphaBlendEnable, true);
  device.SetRenderState(RenderState::SrcBlend, Blend::SrcAlpha);
  device.SetRenderState(RenderState::DestBlend, Blend::InvSrcAlpha);
  device.SetRenderState(RenderState::ZEnable, false);
  device.SetTextureStageState(0, TextureStageState::AlphaOp, TextureOp::Modulate);
  device.SetTexture(0, texture_.get());
  device.SetNoVertexShader();
  device.SetFvf(kFvf);
  device.SetStreamSource(0, buffer_.get(), 0, sizeof(Vertex));
  device.DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2);
  device.SetTextureStageState(0, TextureStageState::AlphaOp, TextureOp::SelectArg1);
}

}  // namespace gfx
