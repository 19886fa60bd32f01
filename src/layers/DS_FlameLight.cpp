// The flame layer: its stored fields, the flame band, the haze's clock and the frame.
#include "layers/DS_FlameLight.h"

#include <cstring>

#include "parameters/ParamFields.h"
#include "resources/DS_DocResManager.h"
#include "resources/LinkFields.h"

namespace {

using gfx::RenderState;
using gfx::SamplerState;
using gfx::TextureStageState;
using resources::QuadVertex;
using resources::TheRenderContext;

constexpr std::string_view kFlameTechnique = "AsEffect";
constexpr std::string_view kHazeTechnique = "BumpmapDistortLow2";

// A flag stored as an unsigned long, held as an int parameter.
void DescribeFlag(FieldVisitor& fields, const char* name, MediaParamT<int>& flag) {
  auto stored = static_cast<std::uint32_t>(flag.Value());
  fields.ULong(name, stored);
  if (fields.Reading()) flag.SetValueQuietly(static_cast<int>(stored));
}

// A managed four-vertex strip of 20-byte vertices.
DrawGeometry MakeQuad(gfx::Device& device) {
  DrawGeometry quad;
  quad.vertices = device.CreateVertexBuffer({.size = 4 * resources::TexturedQuad::kStride,
                                             .usage = gfx::UsageBit::WriteOnly,
                                             .fvf = resources::TexturedQuad::kFvf,
                                             .pool = gfx::Pool::Managed});
  quad.vertexCount = 4;
  quad.primitiveType = gfx::PrimitiveType::TriangleStrip;
  quad.primitiveCount = 2;
  return quad;
}

void WriteQuad(const DrawGeometry& quad, const std::array<QuadVertex, 4>& vertices) {
  if (!quad.vertices) return;
  gfx::BufferLock<gfx::VertexBuffer> lock(*quad.vertices);
  if (lock) std::memcpy(lock.data(), vertices.data(), sizeof(vertices));
}

}  // namespace

DS_FlameLight::DS_FlameLight() : fire(std::make_unique<DS_FireFX>()) {
  // The flame's own pattern (7) instead of the fire effect's flame tongues (93).
  fire->pattern.SetKeyQuietly(LinkKey{u"common_res.dll", 7});
  fire->noise.SetKeyQuietly(LinkKey{u"common_res.dll", 8});
}

void DS_FlameLight::Describe(FieldVisitor& fields) {
  using parameters::Assign;
  const std::int32_t version = fields.Version();
  DescribeFlag(fields, "flameOn", flameOn);
  DescribeFlag(fields, "asEffect", asEffect);
  parameters::DescribeParam(fields, "flameOffset", flameOffset, Assign::Direct);
  if (version < 2) parameters::DescribeParam(fields, "fireSpeed", fire->speed, Assign::Notify);
  if (!fields.Reading()) {
    if (DS_DocResManager* manager = DS_DocResManager::Current()) manager->KeepForWriting(distortion.bumpLink);
  }
  resources::DescribeLink(fields, "bumpMap", distortion.bumpLink);
  resources::DescribeLink(fields, "hazeEffect", distortion.effectLink);
  parameters::DescribeParam(fields, "hazeSpeed", distortion.speed, Assign::Notify);
  parameters::DescribeParam(fields, "hazeStrength", distortion.strength, Assign::Notify);
  parameters::DescribeParam(fields, "bumpScale", distortion.bumpScale, Assign::Notify);
  if (version < 2) {
    resources::DescribeLink(fields, "droppedLink1", droppedLinks_[0]);
    resources::DescribeLink(fields, "droppedLink2", droppedLinks_[1]);
  } else {
    fields.BeginGroup("fire");
    if (fields.Reading()) {
      // Read into a fresh copy whose settings then replace the embedded fire's, so that a
      // fire part without fields of its own keeps the flame's pattern.
      auto stored = std::make_unique<DS_FireFX>(*fire);
      document::DescribeRecord(fields, *stored);
      fire = std::move(stored);
    } else {
      document::DescribeRecord(fields, *fire);
    }
    fields.EndGroup();
  }
  document::DescribeBasePart(fields, kLayerPart, [&] { DS_2D_Light::Describe(fields); });
}

void DS_FlameLight::OnDeviceCreated() {
  DS_2D_Light::OnDeviceCreated();
  gfx::Device* d = device();
  if (!d) return;
  // Texture coordinates stay as made here; PlaceQuads moves the positions onto the picture.
  flameQuad_ = MakeQuad(*d);
  WriteQuad(flameQuad_,
            {{{0, 0, 0, 0, 0}, {800, 0, 0, 1, 0}, {0, 600, 0, 0, 0.95f}, {800, 600, 0, 1, 0.95f}}});
  distortion.quad = MakeQuad(*d);
  WriteQuad(distortion.quad, {{{0, 600, 0, 0, 1}, {0, 0, 0, 0, 0}, {800, 600, 0, 1, 1}, {800, 0, 0, 1, 0}}});
  distortion.bump = DS_DocResManager::CurrentFirstFrame(distortion.bumpLink);
  DS_DocResManager* manager = DS_DocResManager::Current();
  distortion.effect =
      manager && !distortion.effectLink.Name().empty() ? manager->GetEffect(distortion.effectLink) : nullptr;
  if (!distortion.effect || !distortion.effect->HasTechnique(kHazeTechnique)) {
    distortion.effect.reset();
    asEffect.SetValue(0, nullptr);
  }
  ReloadPicture();
  fire->OnDeviceCreated(nullptr);
}

void DS_FlameLight::ReloadPicture() {
  if (!device()) return;
  DS_2D_Light::ReloadPicture();
  PlaceQuads();
}

void DS_FlameLight::PlaceQuads() {
  // The picture's size is at least 1 x 1 (the layer's rule for a missing picture).
  const float w = static_cast<float>(GetPictureWidth());
  const float h = static_cast<float>(GetPictureHeight());
  distortion.aspect = h / w;
  WriteQuad(distortion.quad, {{{0, h, 0, 0, 1}, {0, 0, 0, 0, 0}, {w, h, 0, 1, 1}, {w, 0, 0, 1, 0}}});
  // A band 65 % of the picture high, its bottom on the picture's bottom edge at offset 0 and
  // 0.5 % of the height lower per unit of offset.
  const float bottom = (1.0f + 0.005f * static_cast<float>(flameOffset.Value())) * h;
  const float top = bottom - 0.65f * h;
  WriteQuad(flameQuad_,
            {{{0, top, 0, 0, 0}, {w, top, 0, 1, 0}, {0, bottom, 0, 0, 0.95f}, {w, bottom, 0, 1, 0.95f}}});
}

void DS_FlameLight::OnDeviceReset() {
  if (!device()) return;
  gfx::Device& d = *device();
  d.SetRenderState(RenderState::CullMode, gfx::Cull::None);
  d.SetRenderState(RenderState::Lighting, false);
  d.SetTransform(gfx::TransformState::World, base::MatrixIdentity());
  d.SetTextureStageState(1, TextureStageState::TexCoordIndex, gfx::TexCoord{1});
  d.SetTextureStageState(1, TextureStageState::ColorArg1, gfx::TextureArg::Texture);
  d.SetTextureStageState(1, TextureStageState::ColorOp, gfx::TextureOp::Disable);
  d.SetTextureStageState(0, TextureStageState::TexCoordIndex, gfx::TexCoord{0});
  d.SetTextureStageState(0, TextureStageState::ColorArg1, gfx::TextureArg::Texture);
  d.SetTextureStageState(0, TextureStageState::ColorArg2, gfx::TextureArg::Current);
  d.SetTextureStageState(0, TextureStageState::ColorOp, gfx::TextureOp::SelectArg1);
  for (std::uint32_t sampler = 0; sampler < 4; ++sampler) {
    d.SetSamplerState(sampler, SamplerState::MinFilter, gfx::TextureFilter::Linear);
    d.SetSamplerState(sampler, SamplerState::MagFilter, gfx::TextureFilter::Linear);
  }
  d.SetRenderState(RenderState::AlphaBlendEnable, true);
  d.SetRenderState(RenderState::SrcBlend, gfx::Blend::SrcAlpha);
  d.SetRenderState(RenderState::DestBlend, gfx::Blend::InvSrcAlpha);
  d.SetSamplerState(0, SamplerState::AddressU, gfx::TextureAddress::Clamp);
  d.SetSamplerState(0, SamplerState::AddressV, gfx::TextureAddress::Clamp);
  d.SetRenderState(RenderState::ZEnable, false);
  const TargetSize target = CurrentTargetSize();
  DS_2D_Light::Resize(target.width, target.height);
  // Effects, fonts and mask targets of the slide's objects come back as on a plain layer.
  RestoreManagedResources();
  CreateTargetPair();
}

void DS_FlameLight::FrameMove(float seconds) {
  fire->FrameMove(seconds);
  DS_2D_Light::FrameMove(seconds);
  if (!distortion.effect) return;
  gfx::Effect& effect = *distortion.effect;
  distortion.speed.Advance(seconds);
  effect.SetFloat("stenght", 0.05f * distortion.strength.Derived());
  const auto t = static_cast<float>(distortion.speed.AccumulatedTime());
  const float offset[2] = {t, -t};
  effect.SetFloatArray("Offset", offset);
  const float b = distortion.bumpScale.Derived();
  const float scale[2] = {b, distortion.aspect * b};
  effect.SetFloatArray("bump_scale", scale);
}

void DS_FlameLight::DrawBackground(int flags) {
  DS_2D_Light::DrawBackground(flags);
  // Without the fire's effect there is no flame to draw.
  gfx::Effect* effect = fire->effect.get();
  if (flameOn.Value() == 0 || !effect || !effect->HasTechnique(kFlameTechnique)) return;
  fire->SetFrameParameters(*effect, flameQuad_.transform);
  effect->SetTechnique(kFlameTechnique);
  DrawWithEffect(flameQuad_, effect);
}

bool DS_FlameLight::HasOwnEffect() {
  return asEffect.Value() != 0;
}

void DS_FlameLight::FinishFrame() {
  gfx::Device* d = device();
  if (!d) return;
  if (asEffect.Value() != 0) {
    // Ends the passes with the picture placed again for the user's position.
    const bool drawn = EffectPassesBegun();
    const gfx::TexturePtr scene = EndEffectPasses(false);
    TheRenderContext().SetObjectWorld(*d, distortion.quad.transform);
    // Without a frame in the targets there is nothing to bend.
    if (distortion.effect && drawn && scene) {
      gfx::Effect& effect = *distortion.effect;
      effect.SetTexture("SceneTex", scene.get());
      effect.SetTexture("Bumpmap", distortion.bump.get());
      effect.SetTechnique(kHazeTechnique);
      DrawWithEffect(distortion.quad, &effect);
    }
  }
  d->SetRenderState(RenderState::CullMode, gfx::Cull::None);
  DS_2D_Light::FinishFrame();
  d->SetRenderState(RenderState::AlphaBlendEnable, true);
}
