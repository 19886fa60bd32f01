// The recording effect: it logs what the program asks of an effect and refuses the names and
// value sizes that the effect file does not declare.
#include "gfx/recording/RecordingEffect.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/DebugLog.h"

namespace {

using gfx::recording::EffectCall;
using gfx::recording::EffectOp;
using gfx::recording::RecordingDevice;
using gfx::recording::RecordingEffect;

// Declares a 4x4 matrix, a float4 with an initialiser, a float, a float2, a texture and a sampler
// over it. Blend_Normal has one pass and Blend_Screen has two, and its second pass sets SrcBlend,
// which a later test checks on the device.
constexpr const char* kBlendEffect = R"(
float4x4 WorldViewProj;
float4 BlendColor = {1, 1, 1, 1};
float stenght;
float2 Offset;
texture Texture1;
sampler S1 = sampler_state { Texture = <Texture1>; };
float4 PS(float2 uv : TEXCOORD0) : COLOR { return tex2D(S1, uv) * BlendColor * stenght; }
technique Blend_Normal { pass P0 { PixelShader = compile ps_2_0 PS(); } }
technique Blend_Screen {
  pass P0 { PixelShader = compile ps_2_0 PS(); }
  pass P1 { SrcBlend = ONE; PixelShader = compile ps_2_0 PS(); }
}
)";

// Fixture with one device per test. Load parses kBlendEffect against that device, and Calls reads
// back only the effect entries of the device's log, in logged order.
class RecordingEffectTest : public testing::Test {
 protected:
  std::shared_ptr<RecordingEffect> Load() {
    std::string error;
    auto effect = RecordingEffect::Load(device, kBlendEffect, error);
    EXPECT_NE(nullptr, effect) << error;
    return effect;
  }
  std::vector<const EffectCall*> Calls() const { return device.log().All<EffectCall>(); }

  RecordingDevice device;
};

TEST_F(RecordingEffectTest, RecordsSettingsAndPassesInOrder) {
  auto effect = Load();
  auto texture = device.CreateTexture({.width = 4, .height = 4, .levels = 1});
  base::Matrix identity;
  // Sets only the diagonal. values[15] checked below is element [3][3], which is last whether rows
  // or columns are flattened first.
  for (int i = 0; i < 4; ++i) identity.m[i][i] = 1;
  const float color[4] = {0.5f, 0.25f, 1, 1};

  EXPECT_TRUE(effect->SetTechnique("Blend_Screen"));
  EXPECT_TRUE(effect->SetFloatArray("BlendColor", color));
  EXPECT_TRUE(effect->SetFloat("stenght", 0.05f));
  EXPECT_TRUE(effect->SetMatrix("WorldViewProj", identity));
  EXPECT_TRUE(effect->SetTexture("Texture1", texture.get()));
  // Begin returns the chosen technique's pass count, two for Blend_Screen, and the loop drives
  // each pass through BeginPass, CommitChanges and EndPass.
  const std::uint32_t passes = effect->Begin();
  ASSERT_EQ(2u, passes);
  for (std::uint32_t pass = 0; pass < passes; ++pass) {
    effect->BeginPass(pass);
    effect->CommitChanges();
    effect->EndPass();
  }
  effect->End();
  // The lost and reset notifications are logged like any other effect call and close the expected
  // sequence.
  effect->OnLostDevice();
  effect->OnResetDevice();

  const auto calls = Calls();
  const EffectOp expected[] = {EffectOp::SetTechnique, EffectOp::SetFloatArray, EffectOp::SetFloat,
                               EffectOp::SetMatrix,    EffectOp::SetTexture,    EffectOp::Begin,
                               EffectOp::BeginPass,    EffectOp::CommitChanges, EffectOp::EndPass,
                               EffectOp::BeginPass,    EffectOp::CommitChanges, EffectOp::EndPass,
                               EffectOp::End,          EffectOp::LostDevice,    EffectOp::ResetDevice};
  ASSERT_EQ(std::size(expected), calls.size());
  for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(expected[i], calls[i]->op) << "call " << i;
  EXPECT_EQ("Blend_Screen", calls[0]->name);
  EXPECT_EQ((std::vector<float>{0.5f, 0.25f, 1, 1}), calls[1]->values);
  EXPECT_EQ(std::vector<float>{0.05f}, calls[2]->values);
  // A matrix is logged as its 16 floats.
  ASSERT_EQ(16u, calls[3]->values.size());
  EXPECT_EQ(1.0f, calls[3]->values[15]);
  EXPECT_EQ(gfx::recording::IdOf(texture), calls[4]->texture);
  // The texture's id is non-zero, so the match above cannot pass with both sides empty.
  EXPECT_NE(0u, calls[4]->texture);
  EXPECT_EQ(2u, calls[5]->pass) << "Begin records the pass count";
  EXPECT_EQ(1u, calls[9]->pass);
}

TEST_F(RecordingEffectTest, StartsWithTheFirstTechnique) {
  auto effect = Load();
  // With no SetTechnique, Begin takes the first technique in the file, Blend_Normal with one pass,
  // and its record carries that technique's name.
  EXPECT_EQ(1u, effect->Begin());
  EXPECT_EQ("Blend_Normal", Calls().back()->name);
}

TEST_F(RecordingEffectTest, RefusesWhatTheFileDoesNotDeclare) {
  auto effect = Load();
  const float two[2] = {1, 2};
  const float three[3] = {1, 2, 3};
  base::Matrix matrix;
  struct Case {
    const char* what;
    std::function<void()> call;
  };
  // Each case breaks one rule. The name may be undeclared or differ in case, the value count may
  // differ from the declared type's (float4 takes 4, float 1, float2 2), the kind of value may be
  // wrong, or a sampler may be named where its texture belongs.
  const Case cases[] = {
      {"unknown technique", [&] { effect->SetTechnique("Blend_Multiply"); }},
      {"technique name in another case", [&] { effect->SetTechnique("blend_normal"); }},
      {"unknown parameter", [&] { effect->SetFloat("strength", 1); }},
      {"unknown texture", [&] { effect->SetTexture("Texture2", nullptr); }},
      {"one float for a vector", [&] { effect->SetFloat("Offset", 1); }},
      {"too few values", [&] { effect->SetFloatArray("BlendColor", three); }},
      {"too many values", [&] { effect->SetFloatArray("stenght", two); }},
      {"values for a texture", [&] { effect->SetFloatArray("Texture1", two); }},
      {"matrix for a vector", [&] { effect->SetMatrix("BlendColor", matrix); }},
      {"texture for a float", [&] { effect->SetTexture("stenght", nullptr); }},
      {"sampler instead of its texture", [&] { effect->SetTexture("S1", nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // std::invalid_argument derives from std::logic_error, so either kind of refusal passes here.
    EXPECT_THROW(c.call(), std::logic_error);
  }
  // Checked before the accepted call below, so none of the eleven refused calls reached the log.
  EXPECT_TRUE(Calls().empty()) << "a refused call leaves no record";
  // Two floats for the float2 are accepted, so Offset was refused above only because of the count.
  EXPECT_TRUE(effect->SetFloatArray("Offset", two));
}

TEST_F(RecordingEffectTest, RefusesPassesOutOfOrder) {
  auto effect = Load();
  EXPECT_THROW(effect->BeginPass(0), std::logic_error) << "before Begin";
  EXPECT_THROW(effect->End(), std::logic_error) << "before Begin";
  ASSERT_EQ(1u, effect->Begin());
  EXPECT_THROW(effect->Begin(), std::logic_error) << "twice";
  // Blend_Normal has one pass, so pass 1 is past the end.
  EXPECT_THROW(effect->BeginPass(1), std::logic_error) << "past the last pass";
  EXPECT_THROW(effect->CommitChanges(), std::logic_error) << "outside a pass";
  effect->BeginPass(0);
  EXPECT_THROW(effect->End(), std::logic_error) << "inside a pass";
  effect->EndPass();
  EXPECT_THROW(effect->EndPass(), std::logic_error) << "twice";
  effect->End();
}

// The pass numbers and the states saved at Begin belong to the technique Begin started.
TEST_F(RecordingEffectTest, RefusesATechniqueSwitchBetweenBeginAndEnd) {
  auto effect = Load();
  // Set before Begin so that End has a value to put back that differs from the pass's own.
  device.SetRenderState(gfx::RenderState::SrcBlend, gfx::Blend::SrcAlpha);
  ASSERT_TRUE(effect->SetTechnique("Blend_Screen"));
  ASSERT_EQ(2u, effect->Begin());
  EXPECT_THROW(effect->SetTechnique("Blend_Normal"), std::logic_error) << "after Begin";
  effect->BeginPass(1);
  EXPECT_THROW(effect->SetTechnique("Blend_Normal"), std::logic_error) << "inside a pass";
  // Pass P1 of Blend_Screen sets SrcBlend to ONE on the device when BeginPass(1) runs.
  EXPECT_EQ(gfx::StateValue(gfx::Blend::One), device.GetRenderState(gfx::RenderState::SrcBlend));
  effect->CommitChanges();
  effect->EndPass();
  EXPECT_THROW(effect->SetTechnique("Blend_Normal"), std::logic_error) << "between passes";
  effect->End();
  // End puts back the SrcBlend that was in force before Begin.
  EXPECT_EQ(gfx::StateValue(gfx::Blend::SrcAlpha), device.GetRenderState(gfx::RenderState::SrcBlend));
  // None of the refused switches replaced Blend_Screen.
  EXPECT_EQ("Blend_Screen", effect->technique()->name);
  EXPECT_TRUE(effect->SetTechnique("Blend_Normal")) << "after End";
}

TEST_F(RecordingEffectTest, LoadReportsAFileThatDoesNotParse) {
  std::string error;
  // The declaration of a has no semicolon. The error gives the line, counted from 1, and names the
  // declaration.
  EXPECT_EQ(nullptr, RecordingEffect::Load(device, "float a\nfloat b;", error));
  EXPECT_EQ("line 1: expected ';' after the declaration of 'a'", error);
}

// Two samplers over one texture, declared First then Second, which the checks below find on
// sampler indices 0 and 1. Add sets blend and depth states, and Mask sets cull, colour-write and
// texture-stage states.
constexpr const char* kStatesEffect = R"(
texture Picture;
sampler First = sampler_state { Texture = <Picture>; MinFilter = Linear; AddressU = Clamp; };
sampler Second = sampler_state { Texture = <Picture>; MagFilter = Linear; };
float4 PS(float2 uv : TEXCOORD0) : COLOR { return tex2D(First, uv) + tex2D(Second, uv); }
technique Glow {
  pass Add { AlphaBlendEnable = true; SrcBlend = One; DestBlend = One; ZEnable = false;
             PixelShader = compile ps_2_0 PS(); }
  pass Mask { CullMode = None; ColorWriteEnable = Red|Green|Blue; ColorOp[0] = Modulate;
              ColorArg1[0] = Diffuse; PixelShader = compile ps_2_0 PS(); }
}
)";

TEST_F(RecordingEffectTest, PassesSetTheirStatesAndEndPutsBackWhatWasThere) {
  std::string error;
  auto effect = RecordingEffect::Load(device, kStatesEffect, error);
  ASSERT_NE(nullptr, effect) << error;
  device.SetRenderState(gfx::RenderState::CullMode, gfx::Cull::Clockwise);
  device.SetRenderState(gfx::RenderState::SrcBlend, gfx::Blend::SrcAlpha);

  ASSERT_EQ(2u, effect->Begin());
  effect->BeginPass(0);
  // The log size is taken while each pass is open, so queries at these positions see the states
  // that pass set.
  const std::size_t inFirst = device.log().size();
  effect->EndPass();
  effect->BeginPass(1);
  const std::size_t inSecond = device.log().size();
  effect->EndPass();
  effect->End();
  const std::size_t after = device.log().size();

  const auto& log = device.log();
  using gfx::RenderState;
  using gfx::StateValue;
  EXPECT_EQ(StateValue(true), log.RenderStateAt(inFirst, RenderState::AlphaBlendEnable));
  EXPECT_EQ(StateValue(gfx::Blend::One), log.RenderStateAt(inFirst, RenderState::SrcBlend));
  EXPECT_EQ(StateValue(false), log.RenderStateAt(inFirst, RenderState::ZEnable));
  // Sampler states come from the samplers the shader uses, First on index 0 and Second on index 1,
  // and they are applied at BeginPass(0).
  EXPECT_EQ(StateValue(gfx::TextureFilter::Linear),
            log.SamplerStateAt(inFirst, 0, gfx::SamplerState::MinFilter));
  EXPECT_EQ(StateValue(gfx::TextureAddress::Clamp),
            log.SamplerStateAt(inFirst, 0, gfx::SamplerState::AddressU));
  EXPECT_EQ(StateValue(gfx::TextureFilter::Linear),
            log.SamplerStateAt(inFirst, 1, gfx::SamplerState::MagFilter));
  // Add does not set CullMode, so the value set before Begin stays in force during the first pass.
  EXPECT_EQ(StateValue(gfx::Cull::Clockwise), log.RenderStateAt(inFirst, RenderState::CullMode));

  EXPECT_EQ(StateValue(gfx::Cull::None), log.RenderStateAt(inSecond, RenderState::CullMode));
  EXPECT_EQ(StateValue(gfx::ColorWriteBit::Red | gfx::ColorWriteBit::Green | gfx::ColorWriteBit::Blue),
            log.RenderStateAt(inSecond, RenderState::ColorWriteEnable));
  EXPECT_EQ(StateValue(gfx::TextureArg::Diffuse),
            log.TextureStageStateAt(inSecond, 0, gfx::TextureStageState::ColorArg1));

  // After End, states that had a value before Begin have that value again.
  EXPECT_EQ(StateValue(gfx::Cull::Clockwise), log.RenderStateAt(after, RenderState::CullMode));
  EXPECT_EQ(StateValue(gfx::Blend::SrcAlpha), log.RenderStateAt(after, RenderState::SrcBlend));
  // States the passes set with no earlier value return to the device defaults: alpha blending off,
  // Point filtering, and Texture as stage 0's first colour argument.
  EXPECT_EQ(StateValue(false), device.GetRenderState(RenderState::AlphaBlendEnable));
  EXPECT_EQ(StateValue(gfx::TextureFilter::Point), device.GetSamplerState(0, gfx::SamplerState::MinFilter));
  EXPECT_EQ(StateValue(gfx::TextureArg::Texture),
            device.GetTextureStageState(0, gfx::TextureStageState::ColorArg1));
  EXPECT_EQ(EffectOp::End, Calls().back()->op);
}

TEST_F(RecordingEffectTest, LoadRefusesAPassStateItDoesNotKnow) {
  std::string error;
  const char* source =
      "float4 PS() : COLOR { return 1; }\n"
      "technique T { pass P { FillMode = Wireframe; PixelShader = compile ps_2_0 PS(); } }";
  // FillMode is not a pass state the reader knows, so the whole load fails, and the error names
  // both the line and the state.
  EXPECT_EQ(nullptr, RecordingEffect::Load(device, source, error));
  EXPECT_NE(std::string::npos, error.find("line 2")) << error;
  EXPECT_NE(std::string::npos, error.find("FillMode")) << error;
  // CreateEffect also returns null for this source and keeps the same message for lastEffectError.
  EXPECT_EQ(nullptr, device.CreateEffect(source));
  EXPECT_EQ(error, device.lastEffectError());
}

// Global so that the free function KeepDebugLine, given as the sink, can reach it.
std::vector<std::string> debugLines;
void KeepDebugLine(std::string_view line) {
  debugLines.emplace_back(line);
}

TEST_F(RecordingEffectTest, AnEffectThatDoesNotLoadIsInTheDebugLogWhenItIsOn) {
  const char* source = "technique T { pass P { FillMode = Wireframe; } }";
  debugLines.clear();
  base::SetDebugLogSink(KeepDebugLine);
  // With logging off, a failed load writes nothing to the sink. With it on, the same failure
  // writes one line naming FillMode.
  base::SetDebugLogEnabled(false);
  EXPECT_EQ(nullptr, device.CreateEffect(source));
  EXPECT_TRUE(debugLines.empty());
  base::SetDebugLogEnabled(true);
  EXPECT_EQ(nullptr, device.CreateEffect(source));
  // Both settings are put back before the assertions, so a failing check cannot leave the sink set
  // for later tests.
  base::SetDebugLogEnabled(false);
  base::SetDebugLogSink(nullptr);
  ASSERT_EQ(1u, debugLines.size());
  EXPECT_NE(std::string::npos, debugLines[0].find("FillMode")) << debugLines[0];
}

TEST_F(RecordingEffectTest, TheDeviceStartsAndResetsWithDirect3DsDefaults) {
  using gfx::StateValue;
  struct Default {
    gfx::RenderState state;
    StateValue value;
  };
  // Changes one render state, one sampler state and one texture-stage state, so Reset has to
  // restore each kind.
  device.SetRenderState(gfx::RenderState::CullMode, gfx::Cull::None);
  device.SetSamplerState(2, gfx::SamplerState::AddressV, gfx::TextureAddress::Clamp);
  device.SetTextureStageState(0, gfx::TextureStageState::ColorOp, gfx::TextureOp::Add);
  EXPECT_EQ(StateValue(gfx::Cull::None), device.GetRenderState(gfx::RenderState::CullMode));
  ASSERT_TRUE(device.Reset());
  for (const Default& d :
       {Default{gfx::RenderState::CullMode, gfx::Cull::CounterClockwise},
        Default{gfx::RenderState::ZFunc, gfx::Compare::LessEqual},
        Default{gfx::RenderState::DestBlend, gfx::Blend::Zero}, Default{gfx::RenderState::Lighting, true},
        Default{gfx::RenderState::TextureFactor, 0xFFFFFFFFu}}) {
    EXPECT_EQ(d.value, device.GetRenderState(d.state)) << static_cast<int>(d.state);
  }
  // Sampler 2's AddressV returns to Wrap after being set to Clamp.
  EXPECT_EQ(StateValue(gfx::TextureAddress::Wrap), device.GetSamplerState(2, gfx::SamplerState::AddressV));
  EXPECT_EQ(StateValue(gfx::TextureOp::Modulate),
            device.GetTextureStageState(0, gfx::TextureStageState::ColorOp));
  // Defaults differ by stage: stage 0 modulates, stage 1 is disabled, and stage 3 uses texture
  // coordinate set 3.
  EXPECT_EQ(StateValue(gfx::TextureOp::Disable),
            device.GetTextureStageState(1, gfx::TextureStageState::ColorOp));
  EXPECT_EQ(StateValue(gfx::TexCoord{3}),
            device.GetTextureStageState(3, gfx::TextureStageState::TexCoordIndex));
}

}  // namespace
