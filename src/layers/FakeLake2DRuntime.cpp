// The lake at run time: its buffers and textures, the ripple turn and the lake pass.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "layers/FakeLake2D.h"
#include "layers/LakeBumpMap.h"
#include "resources/DS_DocResManager.h"
#include "resources/RenderContext.h"
#include "resources/TextureCopies.h"

namespace {

using gfx::RenderState;
using gfx::SamplerState;
using gfx::TextureArg;
using gfx::TextureOp;
using gfx::TextureStageState;

// The 28-byte and 16-byte strides have to match layers::LakeMeshVertex and
// layers::LakeColorVertex, whose sizes are used as the stream strides.
constexpr gfx::Fvf kMeshFvf = gfx::FvfBit::Xyz | gfx::FvfBit::Tex2;      // 28 bytes
constexpr gfx::Fvf kColorFvf = gfx::FvfBit::Xyz | gfx::FvfBit::Diffuse;  // 16 bytes

// Managed-pool buffers survive a device reset. That is why OnDeviceReset only sets states and
// never rebuilds geometry.
gfx::VertexBufferPtr ManagedBuffer(gfx::Device& device, std::uint32_t bytes, gfx::Fvf fvf) {
  return device.CreateVertexBuffer(
      {.size = bytes, .usage = gfx::UsageBit::WriteOnly, .fvf = fvf, .pool = gfx::Pool::Managed});
}

template <class Vertices>
void Fill(const gfx::VertexBufferPtr& buffer, const Vertices& vertices) {
  if (!buffer) return;
  gfx::BufferLock<gfx::VertexBuffer> lock(*buffer);
  // sizeof(vertices) is the number of bytes copied. The container therefore has to hold its
  // elements inline, as a std::array does. A std::vector would copy only its own header.
  if (lock) std::memcpy(lock.data(), vertices.data(), sizeof(vertices));
}

// A managed V8U8 texture holding the texels (rows packed); null when the device refuses it.
gfx::TexturePtr BumpTexture(gfx::Device& device, const std::vector<std::uint16_t>& texels,
                            std::uint32_t width, std::uint32_t height) {
  // A texel count that is zero or does not match width × height gives null.
  if (texels.size() != static_cast<std::size_t>(width) * height || texels.empty()) return nullptr;
  gfx::TexturePtr texture =
      device.CreateTexture({.width = width, .height = height, .format = gfx::Format::V8U8});
  if (!texture) return nullptr;
  gfx::TextureLock lock(*texture, 0);
  if (!lock) return nullptr;
  // Rows are copied one at a time because the locked pitch can be wider than width × 2 bytes.
  for (std::uint32_t y = 0; y < height; ++y) {
    std::memcpy(static_cast<std::byte*>(lock.rect().bits) + static_cast<std::size_t>(y) * lock.rect().pitch,
                texels.data() + static_cast<std::size_t>(y) * width, width * sizeof(std::uint16_t));
  }
  return texture;
}

// The ripple texels of a picture stored under the lake's key; empty when it is missing or cannot
// be read.
std::vector<std::uint16_t> StoredBump(gfx::Texture* stored, std::uint32_t& width, std::uint32_t& height) {
  if (!stored) return {};
  const gfx::TextureDesc desc = stored->Desc();
  // Only non-empty pictures with 4 bytes per texel are read. width and height are written only
  // once the lock succeeds.
  if (gfx::BytesPerElement(desc.format) != 4 || desc.width == 0 || desc.height == 0) return {};
  gfx::TextureLock lock(*stored, 0, gfx::LockBit::ReadOnly);
  if (!lock) return {};
  width = desc.width;
  height = desc.height;
  return layers::BumpFromPicture(
      {static_cast<const std::byte*>(lock.rect().bits), desc.width, desc.height, lock.rect().pitch});
}

}  // namespace

std::uint32_t FakeLake2D::ReflectionSize() const {
  // The stored value is clamped to 0..4. The default 1 gives 256, a negative value gives 128, and
  // 7 gives 2048.
  return 128u << std::clamp(reflectionSize.Value(), 0, kLargestReflectionSize);
}

void FakeLake2D::OnDeviceCreated() {
  DS_2D_Light::OnDeviceCreated();
  gfx::Device* d = device();
  if (!d) return;
  // Six mesh vertices make a two-triangle list. The tint and the haze are each a four-vertex
  // strip.
  mesh_ = ManagedBuffer(*d, 6 * sizeof(layers::LakeMeshVertex), kMeshFvf);
  tint_ = ManagedBuffer(*d, 4 * sizeof(layers::LakeColorVertex), kColorFvf);
  haze_ = ManagedBuffer(*d, 4 * sizeof(layers::LakeColorVertex), kColorFvf);
  // The reflection and geometry come from the picture, so they are built before the bump map.
  ReloadPicture();
  MakeBumpMap();
}

void FakeLake2D::ReloadPicture() {
  DS_2D_Light::ReloadPicture();
  // A new picture changes both the reflection copy and the lake's corners, so both are rebuilt.
  MakeReflection();
  WriteGeometry();
}

void FakeLake2D::MakeReflection() {
  gfx::Device* d = device();
  reflection_.reset();
  if (!d) return;
  const std::uint32_t size = ReflectionSize();
  // A square copy of the picture's texture at ReflectionSize.
  reflection_ = resources::CopyTexture(*d, size, size, GetPictureQuad().texture.get());
}

void FakeLake2D::MakeBumpMap() {
  gfx::Device* d = device();
  bumpMap_.reset();
  if (!d) return;
  // The editor's own build of the map needs pictures the player does not carry; a picture stored
  // under the key holds du and dv in red and green, and a lake without one gets a stand-in so
  // that it still ripples.
  DS_DocResManager* manager = DS_DocResManager::Current();
  std::uint32_t width = 0, height = 0;
  const std::vector<std::uint16_t> stored =
      manager ? StoredBump(manager->MaskTexture(key).get(), width, height) : std::vector<std::uint16_t>{};
  if (!stored.empty()) bumpMap_ = BumpTexture(*d, stored, width, height);
  if (!bumpMap_) {
    bumpMap_ = BumpTexture(
        *d, layers::StandInBump(static_cast<float>(normalAmplitude.Value()), gradientAlpha.Derived()),
        layers::kLakeBumpSize, layers::kLakeBumpSize);
  }
}

void FakeLake2D::WriteGeometry() {
  // With no lake, the buffers keep their previous contents, but DrawBackground skips them.
  // lakeFraction 25 gives 0.5 − 0.125 = 0.375 of the height, while 100 gives 0.
  if (!HasLake()) return;
  const auto width = static_cast<float>(GetPictureWidth());
  const auto height = static_cast<float>(GetPictureHeight());
  const layers::LakeCorners corners = layers::FoldLake(width, height, lakeFraction.Derived());
  const layers::LakeLook look{.fraction = lakeFraction.Derived(),
                              .tintAlpha = tintAlpha.Derived(),
                              .horizonFade = horizonFade.Derived(),
                              .hazeHeight = hazeHeight.Value(),
                              .color = color.Value()};
  Fill(mesh_, layers::LakeMesh(corners, rippleScale.Derived()));
  Fill(tint_, layers::TintQuad(corners, look));
  Fill(haze_, layers::HazeQuad(corners, height, look));
}

void FakeLake2D::OnDeviceReset() {
  // The base's states, the resource manager's restored resources and the render-target pair;
  // then the lake's own states over them.
  DS_2D_Light::OnDeviceReset();
  gfx::Device* device = this->device();
  if (!device) return;
  gfx::Device& d = *device;
  d.SetRenderState(RenderState::CullMode, gfx::Cull::None);
  d.SetTransform(gfx::TransformState::World, base::MatrixIdentity());
  d.SetRenderState(RenderState::Ambient, 0xFFFFFFFFu);
  d.SetRenderState(RenderState::DitherEnable, true);
  d.SetRenderState(RenderState::SpecularEnable, false);
  // Both samplers filter linearly and mirror at the edges.
  for (std::uint32_t sampler = 0; sampler < 2; ++sampler) {
    d.SetSamplerState(sampler, SamplerState::MinFilter, gfx::TextureFilter::Linear);
    d.SetSamplerState(sampler, SamplerState::MagFilter, gfx::TextureFilter::Linear);
    d.SetSamplerState(sampler, SamplerState::AddressU, gfx::TextureAddress::Mirror);
    d.SetSamplerState(sampler, SamplerState::AddressV, gfx::TextureAddress::Mirror);
  }
  d.SetTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Texture);
  d.SetTextureStageState(0, TextureStageState::ColorArg2, TextureArg::Diffuse);
  d.SetTextureStageState(0, TextureStageState::ColorOp, TextureOp::Modulate);
  // Stage 1 stays off until the lake pass turns it on.
  d.SetTextureStageState(1, TextureStageState::TextureTransformFlags, gfx::TextureTransform::Disable);
  d.SetTextureStageState(1, TextureStageState::ColorOp, TextureOp::Disable);
}

void FakeLake2D::FrameMove(float seconds) {
  DS_2D_Light::FrameMove(seconds);
  speed.Advance(seconds);
  // The ripple offsets turn slowly at a fixed strength.
  const double angle = speed.AccumulatedTime() * 0.5 * 9.0;
  const auto c = static_cast<float>(0.04 * std::cos(angle));
  const auto s = static_cast<float>(0.04 * std::sin(angle));
  bumpMatrix_ = {c, -s, s, c};
}

void FakeLake2D::DrawBackground(int flags) {
  gfx::Device* device = this->device();
  // The depth buffer is cleared before the base draws the picture.
  if (device) device->Clear(gfx::ClearBit::ZBuffer, 0, 1.0f, 0);
  DS_2D_Light::DrawBackground(flags);
  if (!device || !HasLake() || !mesh_) return;
  gfx::Device& d = *device;

  // The mirrored band through the turning ripples, over the lower part of the picture (the
  // picture's world transform is still set).
  d.SetTexture(0, bumpMap_.get());
  // The bump pass clamps its addressing, and mirroring is restored once the pass is done.
  d.SetSamplerState(0, SamplerState::AddressU, gfx::TextureAddress::Clamp);
  d.SetSamplerState(0, SamplerState::AddressV, gfx::TextureAddress::Clamp);
  d.SetTextureStageState(0, TextureStageState::BumpEnvMat00, bumpMatrix_[0]);
  d.SetTextureStageState(0, TextureStageState::BumpEnvMat01, bumpMatrix_[1]);
  d.SetTextureStageState(0, TextureStageState::BumpEnvMat10, bumpMatrix_[2]);
  d.SetTextureStageState(0, TextureStageState::BumpEnvMat11, bumpMatrix_[3]);
  // Stage 0 rotates each ripple texel by the bump matrix and shifts stage 1's coordinates, set 1,
  // by the result before the reflection is sampled.
  d.SetTextureStageState(0, TextureStageState::ColorOp, TextureOp::BumpEnvMap);
  d.SetTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Texture);
  d.SetTextureStageState(0, TextureStageState::ColorArg2, TextureArg::Current);
  d.SetTexture(1, reflection_.get());
  d.SetTextureStageState(1, TextureStageState::ColorOp, TextureOp::SelectArg1);
  d.SetTextureStageState(1, TextureStageState::ColorArg1, TextureArg::Texture);
  d.SetTextureStageState(1, TextureStageState::TexCoordIndex, gfx::TexCoord{1});
  d.SetNoVertexShader();
  d.SetFvf(kMeshFvf);
  d.SetStreamSource(0, mesh_.get(), 0, sizeof(layers::LakeMeshVertex));
  // The six mesh vertices are drawn as two triangles.
  d.DrawPrimitive(gfx::PrimitiveType::TriangleList, 0, 2);

  // The reflection is unbound and stage 1 turned off, so later draws use one stage.
  d.SetTexture(1, nullptr);
  d.SetTextureStageState(0, TextureStageState::ColorOp, TextureOp::SelectArg1);
  d.SetTextureStageState(1, TextureStageState::ColorOp, TextureOp::Disable);
  // The picture and its objects keep the layer's mirrored addressing.
  d.SetSamplerState(0, SamplerState::AddressU, gfx::TextureAddress::Mirror);
  d.SetSamplerState(0, SamplerState::AddressV, gfx::TextureAddress::Mirror);

  // The tint, then the haze over the horizon, in their vertex colours.
  d.SetRenderState(RenderState::AlphaBlendEnable, true);
  d.SetTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Diffuse);
  d.SetTextureStageState(0, TextureStageState::AlphaArg1, TextureArg::Diffuse);
  d.SetFvf(kColorFvf);
  for (const gfx::VertexBufferPtr* quad : {&tint_, &haze_}) {
    if (!*quad) continue;
    d.SetStreamSource(0, quad->get(), 0, sizeof(layers::LakeColorVertex));
    d.DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 2);
  }
  // The texture arguments are restored and blending turned off for the slide's objects.
  d.SetTextureStageState(0, TextureStageState::ColorArg1, TextureArg::Texture);
  d.SetTextureStageState(0, TextureStageState::AlphaArg1, TextureArg::Texture);
  d.SetRenderState(RenderState::AlphaBlendEnable, false);
}
