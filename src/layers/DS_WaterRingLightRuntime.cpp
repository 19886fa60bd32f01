// The water-ring layer at run time: sizing the water, drops and steps, and drawing it.
#include <cstring>

#include "layers/DS_WaterRingLight.h"
#include "resources/RenderContext.h"

namespace {

using gfx::RenderState;
using gfx::TextureArg;
using gfx::TextureOp;
using gfx::TextureStageState;
using resources::TheRenderContext;

// Vertex format of the ripple mesh: position, normal, diffuse colour and one texture coordinate
// set. It has to match the layout of layers::RippleSurface::Vertex, because DrawWater uses sizeof
// that struct as the stream stride.
constexpr gfx::Fvf kWaterFvf =
    gfx::FvfBit::Xyz | gfx::FvfBit::Normal | gfx::FvfBit::Diffuse | gfx::FvfBit::Tex1;

}  // namespace

// The diffuse colour is black, so under lighting the mesh adds only the specular highlight. Both
// values are offset plus scale times the stored value: specular 90 gives 0.9, and specularPower 50
// gives 40.
gfx::Material DS_WaterRingLight::WaterMaterial() const {
  const float s = specular.Derived();
  gfx::Material material;
  material.diffuse = {0, 0, 0, 1};
  // The specular alpha is 0, so the highlight changes colour only.
  material.specular = {s, s, s, 0};
  material.power = specularPower.Derived();
  return material;
}

// Lighting is turned off around the draw and back on afterwards. This assumes lighting is normally
// on, which OnDeviceReset sets up. With no device the draw still runs, just without the state
// change.
template <class Draw>
void DS_WaterRingLight::Unlit(Draw&& draw) {
  gfx::Device* d = device();
  if (d) d->SetRenderState(RenderState::Lighting, false);
  draw();
  if (d) d->SetRenderState(RenderState::Lighting, true);
}

void DS_WaterRingLight::DrawMarkers(const DrawGeometry& points, bool fourKinds, bool steady) {
  Unlit([&] { DS_2D_Light::DrawMarkers(points, fourKinds, steady); });
}
void DS_WaterRingLight::DrawSprites(const DrawGeometry& geometry, gfx::Effect* effect, std::uint32_t count) {
  Unlit([&] { DS_2D_Light::DrawSprites(geometry, effect, count); });
}
void DS_WaterRingLight::DrawIndexedWithEffectAt(const DrawGeometry& geometry, gfx::Effect* effect) {
  Unlit([&] { DS_2D_Light::DrawIndexedWithEffectAt(geometry, effect); });
}
void DS_WaterRingLight::DrawMeshList(const MeshPartList& meshes) {
  Unlit([&] { DS_2D_Light::DrawMeshList(meshes); });
}
void DS_WaterRingLight::DrawAnimatedMesh(const AnimatedMesh& mesh) {
  Unlit([&] { DS_2D_Light::DrawAnimatedMesh(mesh); });
}
void DS_WaterRingLight::DrawTwoSidedMeshList(const MeshPartList& meshes) {
  Unlit([&] { DS_2D_Light::DrawTwoSidedMeshList(meshes); });
}

// After the base draws the quad, alpha blending is switched off, whatever state the base left it
// in.
void DS_WaterRingLight::DrawColorQuad(const ColorQuad* quad) {
  DS_2D_Light::DrawColorQuad(quad);
  if (gfx::Device* d = device()) d->SetRenderState(RenderState::AlphaBlendEnable, false);
}

// Stage 0 is set to SelectArg1 before the base draws, so the quad's colour comes from its first
// argument alone. Afterwards depth testing and blending are switched off. Stage 0's colour
// operation is not set back.
void DS_WaterRingLight::DrawTexturedColorQuad(const gfx::ScreenQuad& quad) {
  gfx::Device* d = device();
  if (d) d->SetTextureStageState(0, TextureStageState::ColorOp, TextureOp::SelectArg1);
  DS_2D_Light::DrawTexturedColorQuad(quad);
  if (!d) return;
  d->SetRenderState(RenderState::ZEnable, false);
  d->SetRenderState(RenderState::AlphaBlendEnable, false);
}

// A value of 1 makes the water a final pass over the composed slide in FinishFrame. Any other
// value draws it as the background.
bool DS_WaterRingLight::HasOwnEffect() {
  return asEffect.Value() == 1;
}

// Maps the stored settings onto the surface. With the defaults, waveSpeed 0 gives stepFactor 1,
// dropStrength 50 gives 0.1 + 0.35 = 0.45, and refraction 50 gives 0.5.
void DS_WaterRingLight::SizeSurface() {
  const float calm = static_cast<float>(calmness.Value());
  surface_.stepFactor = 1.0f + 0.02f * static_cast<float>(waveSpeed.Value());
  surface_.dropDepth = 0.1f + 0.007f * static_cast<float>(dropStrength.Value());
  // Damping rises in two slopes that meet at calmness 50: 20 gives 0.936, 50 gives 0.99 and 100
  // gives 0.999.
  surface_.damping = calm < 50.0f ? 0.9f + 0.0018f * calm : 0.99f + 0.00018f * (calm - 50.0f);
  surface_.refraction = 0.01f * static_cast<float>(refraction.Value());
  // k = H / W of the picture (never 0: a layer's picture is at least 1 x 1).
  const float k = static_cast<float>(GetPictureHeight()) / static_cast<float>(GetPictureWidth());
  // The depth is 30 units and the width follows the picture's aspect. A 4:3 picture has k = 0.75,
  // so the width is 40. Stored resolutions of 0 give multipliers of 1.
  surface_.Size(30.0f / k, 30.0f, 1.0f + 0.01f * static_cast<float>(depthResolution.Value()),
                1.0f + 0.01f * static_cast<float>(resolution.Value()));

  // The old buffers are released first. Without a device both stay null, and DrawWater then draws
  // nothing.
  indices_.reset();
  vertices_.reset();
  gfx::Device* d = device();
  if (!d) return;
  const auto& list = surface_.Indices();
  // The index list is copied into a 16-bit index buffer in the default pool. A 16-bit index can
  // address at most 65536 vertices.
  indices_ = d->CreateIndexBuffer({.size = static_cast<std::uint32_t>(list.size() * sizeof(std::uint16_t)),
                                   .format = gfx::Format::Index16,
                                   .pool = gfx::Pool::Default});
  if (indices_) {
    gfx::BufferLock<gfx::IndexBuffer> lock(*indices_);
    if (lock) std::memcpy(lock.data(), list.data(), list.size() * sizeof(std::uint16_t));
  }
  // The vertex buffer holds one vertex per cell. It is dynamic and write-only, and UploadVertices
  // refills it every frame. Because it lives in the default pool, OnDeviceLost drops it and
  // OnDeviceReset rebuilds it.
  vertices_ = d->CreateVertexBuffer(
      {.size = static_cast<std::uint32_t>(surface_.CellCount() * sizeof(layers::RippleSurface::Vertex)),
       .usage = gfx::Usage(gfx::UsageBit::Dynamic) | gfx::UsageBit::WriteOnly,
       .fvf = kWaterFvf,
       .pool = gfx::Pool::Default});
}

void DS_WaterRingLight::UploadVertices() {
  if (!vertices_) return;
  const auto& list = surface_.Vertices();
  // The Discard lock replaces the whole contents, so the surface's full vertex list is copied
  // every time.
  gfx::BufferLock<gfx::VertexBuffer> lock(*vertices_, 0, 0, gfx::LockBit::Discard);
  if (lock) std::memcpy(lock.data(), list.data(), list.size() * sizeof(layers::RippleSurface::Vertex));
}

void DS_WaterRingLight::OnDeviceCreated() {
  DS_2D_Light::OnDeviceCreated();
  // The camera is turned a quarter turn about X and placed at kEye, so it looks straight down on
  // the water. The view is its inverse, or the identity if the inverse fails.
  camera_ = base::MatrixRotationX(-1.5707964f) * base::MatrixTranslation(kEye.x, kEye.y, kEye.z);
  view_ = base::MatrixInverse(camera_).value_or(base::MatrixIdentity());
  // One drop is made after sizing, so the water starts with a ring.
  SizeSurface();
  surface_.Drop();
}

void DS_WaterRingLight::OnDeviceReset() {
  // The base's states, restored resources of the resource manager (glow targets, fonts) and the
  // render-target pair; then the water's lighting over them.
  DS_2D_Light::OnDeviceReset();
  gfx::Device* device = this->device();
  if (!device) return;
  gfx::Device& d = *device;
  // Blending uses source alpha over inverse source alpha.
  d.SetRenderState(RenderState::SrcBlend, gfx::Blend::SrcAlpha);
  d.SetRenderState(RenderState::DestBlend, gfx::Blend::InvSrcAlpha);
  // A white directional light shines along lightDirection_, (0.5, -1, 1), and its specular colour
  // is white with alpha 0.
  gfx::Light light;
  light.type = gfx::LightType::Directional;
  light.diffuse = lightColor_;
  light.specular = {1, 1, 1, 0};
  light.direction = lightDirection_;
  d.SetLight(0, light);
  d.LightEnable(0, true);
  d.SetMaterial(WaterMaterial());
  d.SetFvf(gfx::FvfBit::Xyz);
  d.SetTransform(gfx::TransformState::View, view_);
  d.SetTransform(gfx::TransformState::World, world_);
  d.SetRenderState(RenderState::ZFunc, gfx::Compare::LessEqual);
  d.SetRenderState(RenderState::CullMode, gfx::Cull::None);
  d.SetRenderState(RenderState::ShadeMode, gfx::ShadeMode::Gouraud);
  // Both texture stages are preset with their arguments but disabled. DrawWater later turns stage
  // 0 on.
  for (std::uint32_t stage = 0; stage < 2; ++stage) {
    d.SetTextureStageState(stage, TextureStageState::ColorOp, TextureOp::Disable);
    d.SetTextureStageState(stage, TextureStageState::ColorArg1, TextureArg::Texture);
    d.SetTextureStageState(stage, TextureStageState::ColorArg2, TextureArg::Current);
    d.SetTextureStageState(stage, TextureStageState::AlphaOp, TextureOp::Disable);
    d.SetTextureStageState(stage, TextureStageState::AlphaArg1, TextureArg::Texture);
    d.SetTextureStageState(stage, TextureStageState::AlphaArg2, TextureArg::Current);
    d.SetTextureStageState(stage, TextureStageState::TexCoordIndex, gfx::TexCoord{0});
  }
  d.SetRenderState(RenderState::ZEnable, false);
  d.SetRenderState(RenderState::Lighting, true);
  d.SetRenderState(RenderState::SpecularEnable, true);
  d.SetSamplerState(0, gfx::SamplerState::MinFilter, gfx::TextureFilter::Linear);
  d.SetSamplerState(0, gfx::SamplerState::MagFilter, gfx::TextureFilter::Linear);
  // Mirror addressing means refracted coordinates that fall past the picture's edge read the
  // picture reflected back, instead of wrapping around.
  d.SetSamplerState(0, gfx::SamplerState::AddressU, gfx::TextureAddress::Mirror);
  d.SetSamplerState(0, gfx::SamplerState::AddressV, gfx::TextureAddress::Mirror);
  // The default-pool buffers are gone after a reset, so the surface is resized and a new drop
  // made. The projection is then rebuilt from the last target size.
  SizeSurface();
  surface_.Drop();
  Resize(waterTarget_.width, waterTarget_.height);
}

void DS_WaterRingLight::OnDeviceLost() {
  DS_2D_Light::OnDeviceLost();
  // The default-pool buffers have to be released before the device can be reset.
  indices_.reset();
  vertices_.reset();
}

void DS_WaterRingLight::FrameMove(float seconds) {
  DS_2D_Light::FrameMove(seconds);
  // If time goes backwards, lastDrop_ follows it, so drops continue from the new time.
  if (seconds < lastDrop_) lastDrop_ = seconds;
  // More than 1 / rate seconds since the last drop, without dividing by a rate of 0.
  if ((seconds - lastDrop_) * ringRate.Derived() > 1.0f) {
    surface_.Drop();
    lastDrop_ = seconds;
  }
  // The surface is stepped and its vertices uploaded every frame, dropped or not.
  surface_.FrameMove(kEye);
  UploadVertices();
}

void DS_WaterRingLight::Resize(std::uint32_t width, std::uint32_t height) {
  // The size is stored even when it is zero, so that OnDeviceReset and SetPicturePosition can
  // re-run Resize with it. A zero size stops before the base is resized.
  waterTarget_ = {width, height};
  if (width == 0 || height == 0) return;
  DS_2D_Light::Resize(width, height);
  const float k = static_cast<float>(GetPictureHeight()) / static_cast<float>(GetPictureWidth());
  const float a = static_cast<float>(width) / static_cast<float>(height);
  float f = 0, e = 0;
  // Fits the whole water into view. For a 4:3 picture (k = 0.75) on a 16:9 target, k·a is about
  // 1.33, so the height limits: e = 15 and f is about 26.7. On a square target, k·a = 0.75, so the
  // width limits: f = e = 20, which shows the surface's 40 units.
  if (k * a > 1.0f) {
    f = 15.0f * a;
    e = 15.0f;
  } else {
    f = 15.0f / k;
    e = f / a;
  }
  projection_ = base::MatrixOrthoOffCenterRH(-f, f, -e, e, -1.0f, 2000.0f);
}

void DS_WaterRingLight::SetPicturePosition(int mode) {
  DS_2D_Light::SetPicturePosition(mode);
  // A new picture placement changes k, so the projection is rebuilt with the stored target size.
  Resize(waterTarget_.width, waterTarget_.height);
}

void DS_WaterRingLight::DrawWater(gfx::Texture* texture) {
  gfx::Device* device = this->device();
  // Nothing is drawn until SizeSurface has made both buffers on a device.
  if (!device || !indices_ || !vertices_) return;
  gfx::Device& d = *device;
  const resources::RenderContext& context = TheRenderContext();
  const float wm = surface_.Width(), dm = surface_.Depth();
  // Stage 0 takes colour and alpha straight from the texture, so the black diffuse material does
  // not darken the picture.
  d.SetTextureStageState(0, TextureStageState::ColorOp, TextureOp::SelectArg1);
  d.SetTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Texture);
  d.SetTextureStageState(0, TextureStageState::AlphaOp, TextureOp::SelectArg1);
  d.SetTextureStageState(0, TextureStageState::AlphaArg1, TextureArg::Texture);
  d.SetTransform(gfx::TransformState::World, world_);
  // The camera and picture position move the water as they move the picture.
  base::Matrix p = context.extra * context.camera * context.modeScale;
  const float x0 = (p(3, 0) / p(0, 0)) / static_cast<float>(GetPictureWidth()) * wm + wm / 2;
  const float z0 = (p(3, 1) / p(1, 1)) / static_cast<float>(GetPictureHeight()) * dm + dm / 2;
  p(3, 0) = 0;
  p(3, 1) = 0;
  d.SetTransform(gfx::TransformState::View, base::MatrixTranslation(x0, 0, z0) * view_ * p *
                                                base::MatrixTranslation(-wm / 2, dm / 2, 0));
  d.SetTransform(gfx::TransformState::Projection, projection_);
  d.SetTexture(0, texture);
  d.SetNoVertexShader();
  d.SetFvf(kWaterFvf);
  d.SetStreamSource(0, vertices_.get(), 0, sizeof(layers::RippleSurface::Vertex));
  d.SetIndices(indices_.get());
  const auto indexCount = static_cast<std::uint32_t>(surface_.Indices().size());
  // A strip of N indices draws N − 2 triangles over CellCount vertices.
  d.DrawIndexedPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 0, surface_.CellCount(), 0, indexCount - 2);
  // The slide's own transforms are restored for whatever draws next.
  context.ApplyTransforms(d);
}

void DS_WaterRingLight::DrawBackground(int flags) {
  // With its own effect, the layer draws the picture normally here, and the water comes later in
  // FinishFrame.
  if (HasOwnEffect()) {
    DS_2D_Light::DrawBackground(flags);
    return;
  }
  gfx::Device* d = device();
  if (!d) return;
  TheRenderContext().ApplyTransforms(*d);
  // Otherwise the target is cleared to transparent black and the picture's texture is drawn
  // through the water.
  d->Clear(gfx::ClearBit::Target, 0x00000000, 1.0f, 0);
  DrawWater(GetPictureQuad().texture.get());
}

void DS_WaterRingLight::FinishFrame() {
  if (HasOwnEffect()) {
    // Back to the layer's placement and the back buffer, cleared; the composed slide through
    // the water. Without render targets the slide is already on the back buffer as it is.
    if (gfx::TexturePtr slide = EndEffectPasses(true)) DrawWater(slide.get());
  }
  // The base finishes the frame only after the water has been drawn.
  DS_2D_Light::FinishFrame();
}
