// The layer's drawing operations for runtime objects: geometry with and without effects, mesh
// lists, animated sprite meshes, markers, highlights and pre-transformed quads.
#include <chrono>
#include <cmath>
#include <span>

#include "layers/DS_2D_Light.h"

namespace {

using gfx::RenderState;
using gfx::TextureArg;
using gfx::TextureOp;
using gfx::TextureStageState;
using resources::TheRenderContext;

// BindStream passes gfx::VertexSize of these formats as the stride, so each buffer drawn with one
// must have exactly that layout.
constexpr gfx::Fvf kTexturedFvf = gfx::FvfBit::Xyz | gfx::FvfBit::Tex1;                       // 20 bytes
constexpr gfx::Fvf kSpriteFvf = gfx::FvfBit::Xyz | gfx::FvfBit::Diffuse | gfx::FvfBit::Tex1;  // 24 bytes
constexpr gfx::Fvf kMeshFvf = gfx::FvfBit::Xyz | gfx::FvfBit::Normal | gfx::FvfBit::Tex1;     // 32 bytes
constexpr gfx::Fvf kColoredPointFvf = gfx::FvfBit::Xyz | gfx::FvfBit::Diffuse;                // 16 bytes

// Wall-clock seconds within the last 1000 s, with milliseconds: what markers and highlights
// pulse with, so they pulse even while the player's clock stands still.
float PulseClock() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  // For ms = 1,234,567,890: (1,234,567 % 1000) + 890 / 1000 gives 567.89; after 999.999 the clock
  // drops back to 0.
  return static_cast<float>((ms / 1000) % 1000) + static_cast<float>(ms % 1000) / 1000.0f;
}

std::uint32_t PulseAlpha(float t, float speed) {
  const float s = std::sin(speed * t);
  // sin squared lies in 0..1, so the alpha ranges over 48..255 and is truncated; s = 0.5 gives 99.
  // The pulse repeats every pi / speed seconds, about 0.63 s at speed 5.
  return static_cast<std::uint32_t>(207.0f * s * s + 48.0f);
}

std::uint32_t TextureFactor(std::uint32_t alpha) {
  // Puts the alpha in the top byte over white; alpha 99 (0x63) gives 0x63FFFFFF. Callers keep
  // alpha at or below 255.
  return alpha * 0x1000000u + 0xFFFFFFu;
}

// Stage 0 shows the texture's colour with its alpha times the texture factor's.
void TextureTimesFactor(gfx::Device& d) {
  d.SetTextureStageState(0, TextureStageState::ColorOp, TextureOp::SelectArg1);
  d.SetTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Texture);
  d.SetTextureStageState(0, TextureStageState::AlphaOp, TextureOp::Modulate);
  d.SetTextureStageState(0, TextureStageState::AlphaArg1, TextureArg::Texture);
  d.SetTextureStageState(0, TextureStageState::AlphaArg2, TextureArg::TFactor);
}

// ColorOp stays SelectArg1 and AlphaOp stays Modulate; only the second arguments go back to the
// diffuse colour and blending is turned off.
void EndTextureTimesFactor(gfx::Device& d) {
  d.SetTextureStageState(0, TextureStageState::ColorArg2, TextureArg::Diffuse);
  d.SetTextureStageState(0, TextureStageState::AlphaArg2, TextureArg::Diffuse);
  d.SetRenderState(RenderState::AlphaBlendEnable, false);
}

}  // namespace

void DS_2D_Light::BindStream(const DrawGeometry& geometry, gfx::Fvf fvf) {
  // Uses the fixed-function pipeline. When the geometry has no indices, whatever index buffer was
  // bound before stays bound.
  device_->SetNoVertexShader();
  device_->SetFvf(fvf);
  device_->SetStreamSource(0, geometry.vertices.get(), 0, gfx::VertexSize(fvf));
  if (geometry.indices) device_->SetIndices(geometry.indices.get());
}

void DS_2D_Light::DrawIndexed(const DrawGeometry& geometry, std::uint32_t primitiveCount) {
  // Always starts at vertex 0 and index 0 and spans all vertexCount vertices; the primitive count
  // is a parameter so DrawSprites can draw fewer than the geometry holds.
  device_->DrawIndexedPrimitive(geometry.primitiveType, 0, 0, geometry.vertexCount, 0, primitiveCount);
}

void DS_2D_Light::DrawIndexedThroughEffect(const DrawGeometry& geometry, gfx::Effect& effect,
                                           std::uint32_t primitiveCount) {
  // Begin returns the pass count; with zero passes nothing is drawn, but End is still called.
  // Every pass draws the same bound stream again.
  const std::uint32_t passes = effect.Begin();
  for (std::uint32_t pass = 0; pass < passes; ++pass) {
    effect.BeginPass(pass);
    DrawIndexed(geometry, primitiveCount);
    effect.EndPass();
  }
  effect.End();
}

void DS_2D_Light::DrawMarkers(const DrawGeometry& points, bool fourKinds, bool steady) {
  // Without a device or a vertex buffer, nothing is drawn and no state changes.
  if (!device_ || !points.vertices) return;
  gfx::Device& d = *device_;
  TheRenderContext().SetObjectWorld(d, points.transform);
  BindStream(points, kColoredPointFvf);
  // In one-kind mode the points themselves are drawn first, then the plain marker is drawn over
  // the first four; in four-kind mode only the markers are drawn.
  if (!fourKinds) d.DrawPrimitive(points.primitiveType, 0, points.primitiveCount);
  // The markers sit on the first four points; a buffer with fewer gets none.
  if (points.vertices->Desc().size < 4 * gfx::VertexSize(kColoredPointFvf)) return;

  d.SetRenderState(RenderState::CullMode, gfx::Cull::None);
  d.SetRenderState(RenderState::AlphaBlendEnable, true);
  // With depth testing off, the markers show over whatever is already drawn.
  d.SetRenderState(RenderState::ZEnable, false);
  TextureTimesFactor(d);
  d.SetRenderState(RenderState::PointSpriteEnable, true);
  d.SetRenderState(RenderState::PointScaleEnable, false);
  // Each marker is a 60-pixel point sprite, and its size does not change with distance.
  d.SetRenderState(RenderState::PointSize, 60.0f);
  const float t = PulseClock();
  // One kind: PulseAlpha / 3 + 80, from 48 / 3 + 80 = 96 up to 255 / 3 + 80 = 165, at the faster
  // speed. Four kinds: a fixed 255 when steady, otherwise 48..255 at half that speed.
  const std::uint32_t alpha = !fourKinds ? PulseAlpha(t, 5.0f) / 3 + 80 : steady ? 255 : PulseAlpha(t, 2.5f);
  d.SetRenderState(RenderState::TextureFactor, TextureFactor(alpha));

  struct PointTexture {
    std::uint32_t point;
    std::size_t marker;
  };
  // The four corners get their own marker (textures 54, 55, 56, 57), or all the plain one (61).
  constexpr PointTexture kFourKinds[4] = {{1, 0}, {3, 1}, {2, 2}, {0, 3}};
  constexpr PointTexture kOneKind[4] = {{0, 4}, {1, 4}, {2, 4}, {3, 4}};
  // Each entry draws a single point starting at its vertex with its own texture. In four-kind mode
  // vertex 1 gets markers_[0], vertex 3 gets markers_[1], vertex 2 gets markers_[2] and vertex 0
  // gets markers_[3].
  for (const PointTexture& p : fourKinds ? std::span(kFourKinds) : std::span(kOneKind)) {
    d.SetTexture(0, markers_[p.marker].get());
    d.DrawPrimitive(gfx::PrimitiveType::PointList, p.point, 1);
  }
  EndTextureTimesFactor(d);
}

void DS_2D_Light::DrawIndexedWithEffect(const DrawGeometry& geometry, gfx::Effect* effect) {
  // No object world is set here, so the geometry is placed by whatever world transform is already
  // in force, unlike DrawIndexedWithEffectAt.
  if (!device_ || !effect || !geometry.vertices) return;
  BindStream(geometry, kTexturedFvf);
  DrawIndexedThroughEffect(geometry, *effect, geometry.primitiveCount);
}

void DS_2D_Light::DrawWithEffect(const DrawGeometry& geometry, gfx::Effect* effect) {
  if (!device_ || !effect || !geometry.vertices) return;
  TheRenderContext().SetObjectWorld(*device_, geometry.transform);
  BindStream(geometry, kTexturedFvf);
  // The same pass loop as DrawIndexedThroughEffect, but it draws non-indexed from vertex 0.
  const std::uint32_t passes = effect->Begin();
  for (std::uint32_t pass = 0; pass < passes; ++pass) {
    effect->BeginPass(pass);
    device_->DrawPrimitive(geometry.primitiveType, 0, geometry.primitiveCount);
    effect->EndPass();
  }
  effect->End();
}

void DS_2D_Light::DrawSprites(const DrawGeometry& geometry, gfx::Effect* effect,
                              std::uint32_t primitiveCount) {
  if (!device_ || !geometry.vertices) return;
  gfx::Device& d = *device_;
  // Only the effect path sets the object world and uses the caller's primitiveCount. The plain
  // path keeps the current world and draws the geometry's own count.
  if (effect) {
    TheRenderContext().SetObjectWorld(d, geometry.transform);
    BindStream(geometry, kSpriteFvf);
    DrawIndexedThroughEffect(geometry, *effect, primitiveCount);
    return;
  }
  // Standard source-alpha blending; stage 0 takes both colour and alpha from the texture alone, so
  // the diffuse colour is ignored.
  d.SetRenderState(RenderState::AlphaBlendEnable, true);
  d.SetRenderState(RenderState::SrcBlend, gfx::Blend::SrcAlpha);
  d.SetRenderState(RenderState::DestBlend, gfx::Blend::InvSrcAlpha);
  d.SetTextureStageState(0, TextureStageState::ColorOp, TextureOp::SelectArg1);
  d.SetTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Texture);
  d.SetTextureStageState(0, TextureStageState::AlphaOp, TextureOp::SelectArg1);
  d.SetTextureStageState(0, TextureStageState::AlphaArg1, TextureArg::Texture);
  d.SetTexture(0, geometry.texture.get());
  BindStream(geometry, kSpriteFvf);
  DrawIndexed(geometry, geometry.primitiveCount);
}

void DS_2D_Light::DrawIndexedWithEffectAt(const DrawGeometry& geometry, gfx::Effect* effect) {
  if (!device_ || !effect || !geometry.vertices) return;
  TheRenderContext().SetObjectWorld(*device_, geometry.transform);
  BindStream(geometry, kSpriteFvf);
  DrawIndexedThroughEffect(geometry, *effect, geometry.primitiveCount);
}

void DS_2D_Light::DrawMeshList(const MeshPartList& meshes) {
  if (!device_) return;
  gfx::Device& d = *device_;
  const resources::RenderContext& context = TheRenderContext();
  // Applies the context's shared transforms before any per-part world is set.
  context.ApplyTransforms(d);
  if (meshes.translucent) d.SetRenderState(RenderState::AlphaBlendEnable, true);
  d.SetTexture(0, meshes.texture.get());
  auto drawParts = [&](bool opposite) {
    for (const MeshPart& part : meshes.parts) {
      if (!part.geometry.vertices) continue;
      context.SetObjectWorld(d, part.geometry.transform);
      // Mirrored parts have the opposite winding, so they cull the other way. On the second pass,
      // opposite flips each part again: an unmirrored part culls clockwise first and
      // counter-clockwise second.
      const bool counterClockwise = part.mirrored != opposite;
      d.SetRenderState(RenderState::CullMode,
                       counterClockwise ? gfx::Cull::CounterClockwise : gfx::Cull::Clockwise);
      BindStream(part.geometry, kMeshFvf);
      DrawIndexed(part.geometry, part.geometry.primitiveCount);
    }
  };
  drawParts(false);
  // Translucent parts show their back faces through the front ones.
  if (meshes.translucent) drawParts(true);
  // Culling and blending are reset on the way out even when the list is opaque.
  d.SetRenderState(RenderState::CullMode, gfx::Cull::None);
  d.SetRenderState(RenderState::AlphaBlendEnable, false);
}

void DS_2D_Light::DrawAnimatedMesh(const AnimatedMesh& mesh) {
  if (!device_ || !mesh.geometry.vertices) return;
  gfx::Device& d = *device_;
  d.SetRenderState(RenderState::CullMode, gfx::Cull::None);
  d.SetRenderState(RenderState::AlphaBlendEnable, true);
  // The texture's colour and alpha are each multiplied by the vertex diffuse colour.
  d.SetTextureStageState(0, TextureStageState::ColorOp, TextureOp::Modulate);
  d.SetTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Texture);
  d.SetTextureStageState(0, TextureStageState::ColorArg2, TextureArg::Diffuse);
  d.SetTextureStageState(0, TextureStageState::AlphaOp, TextureOp::Modulate);
  d.SetTextureStageState(0, TextureStageState::AlphaArg1, TextureArg::Texture);
  d.SetTextureStageState(0, TextureStageState::AlphaArg2, TextureArg::Diffuse);
  // Additive blending applies to the first draw only when there is no second texture; with one,
  // the first draw blends normally and the second adds.
  const bool additive = mesh.additive && !mesh.secondTexture;
  d.SetRenderState(RenderState::DestBlend, additive ? gfx::Blend::One : gfx::Blend::InvSrcAlpha);
  TheRenderContext().SetObjectWorld(d, mesh.geometry.transform);
  d.SetTexture(0, mesh.geometry.texture.get());
  BindStream(mesh.geometry, kSpriteFvf);
  DrawIndexed(mesh.geometry, mesh.geometry.primitiveCount);
  if (mesh.secondTexture) {
    // The second texture reuses the bound stream and indices. Its colour is the texture alone,
    // while its alpha is still modulated by the diffuse colour.
    d.SetTextureStageState(0, TextureStageState::ColorOp, TextureOp::SelectArg1);
    if (mesh.additive) d.SetRenderState(RenderState::DestBlend, gfx::Blend::One);
    d.SetTexture(0, mesh.secondTexture.get());
    DrawIndexed(mesh.geometry, mesh.geometry.primitiveCount);
  }
  d.SetRenderState(RenderState::AlphaBlendEnable, false);
  // Leaves the blend state where DrawSprites and the other callers expect it: blending off and the
  // destination at InvSrcAlpha.
  d.SetRenderState(RenderState::DestBlend, gfx::Blend::InvSrcAlpha);
}

void DS_2D_Light::DrawTwoSidedMeshList(const MeshPartList& meshes) {
  if (!device_) return;
  gfx::Device& d = *device_;
  const resources::RenderContext& context = TheRenderContext();
  d.SetRenderState(RenderState::AlphaBlendEnable, true);
  d.SetTextureStageState(0, TextureStageState::ColorOp, TextureOp::SelectArg1);
  d.SetTextureStageState(0, TextureStageState::AlphaOp, TextureOp::SelectArg1);
  d.SetTexture(0, meshes.texture.get());
  for (const MeshPart& part : meshes.parts) {
    if (!part.geometry.vertices) continue;
    context.SetObjectWorld(d, part.geometry.transform);
    BindStream(part.geometry, kMeshFvf);
    // Each part is drawn once per culling mode, so faces of both windings appear, always in this
    // order within a part.
    d.SetRenderState(RenderState::CullMode, gfx::Cull::CounterClockwise);
    DrawIndexed(part.geometry, part.geometry.primitiveCount);
    d.SetRenderState(RenderState::CullMode, gfx::Cull::Clockwise);
    DrawIndexed(part.geometry, part.geometry.primitiveCount);
  }
  d.SetRenderState(RenderState::CullMode, gfx::Cull::None);
  d.SetRenderState(RenderState::AlphaBlendEnable, false);
}

void DS_2D_Light::DrawHighlight(DrawGeometry& quad, const base::Matrix& source, bool pulse) {
  // The source transform is stored even when nothing is drawn, so the caller's quad always carries
  // it.
  quad.transform = source;
  if (!device_ || !quad.vertices) return;
  gfx::Device& d = *device_;
  // Scaled by the picture pixels per target pixel, the quad keeps its size on the screen.
  const float f = TheRenderContext().pixelsPerTargetPixel;
  // With f = 2 the quad is scaled by 2 on every axis before its own transform is applied.
  TheRenderContext().SetObjectWorld(d, base::MatrixScaling(f, f, f) * quad.transform);
  d.SetRenderState(RenderState::AlphaBlendEnable, true);
  d.SetRenderState(RenderState::ZEnable, false);
  TextureTimesFactor(d);
  // A pulsing highlight ranges over 48..255 at speed 2.5; a steady one uses the opaque factor
  // 0xFFFFFFFF.
  d.SetRenderState(RenderState::TextureFactor, TextureFactor(pulse ? PulseAlpha(PulseClock(), 2.5f) : 255));
  d.SetTexture(0, quad.texture.get());
  BindStream(quad, kTexturedFvf);
  d.DrawPrimitive(quad.primitiveType, 0, quad.primitiveCount);
  EndTextureTimesFactor(d);
}

void DS_2D_Light::DrawColorQuad(const ColorQuad* quad) {
  if (!device_ || !quad) return;
  gfx::Device& d = *device_;
  d.SetRenderState(RenderState::AlphaBlendEnable, true);
  d.SetTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Diffuse);
  d.SetTextureStageState(0, TextureStageState::AlphaArg1, TextureArg::Diffuse);
  d.SetNoVertexShader();
  d.SetFvf(ColorQuad::kFvf);
  // Four vertices drawn from user memory as a two-triangle strip; no vertex buffer is bound.
  d.DrawPrimitiveUp(gfx::PrimitiveType::TriangleStrip, 2, std::as_bytes(std::span(quad->vertices)),
                    sizeof(ColorQuad::Vertex));
  // Puts both first arguments back to the texture. Blending stays on for the next draw.
  d.SetTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Texture);
  d.SetTextureStageState(0, TextureStageState::AlphaArg1, TextureArg::Texture);
}

void DS_2D_Light::DrawTexturedColorQuad(const gfx::ScreenQuad& quad) {
  // All state setup is left to ScreenQuad::Draw; without a device, nothing happens.
  if (device_) quad.Draw(*device_);
}
