// The recording effect: it logs what the program asks of an effect and refuses the names and
// value sizes that the effect file does not declare.
#include "gfx/recording/RecordingEffect.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

using gfx::recording::EffectCall;
using gfx::recording::EffectOp;
using gfx::recording::RecordingDevice;
using gfx::recording::RecordingEffect;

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
  for (int i = 0; i < 4; ++i) identity.m[i][i] = 1;
  const float color[4] = {0.5f, 0.25f, 1, 1};

  EXPECT_TRUE(effect->SetTechnique("Blend_Screen"));
  EXPECT_TRUE(effect->SetFloatArray("BlendColor", color));
  EXPECT_TRUE(effect->SetFloat("stenght", 0.05f));
  EXPECT_TRUE(effect->SetMatrix("WorldViewProj", identity));
  EXPECT_TRUE(effect->SetTexture("Texture1", texture.get()));
  const std::uint32_t passes = effect->Begin();
  ASSERT_EQ(2u, passes);
  for (std::uint32_t pass = 0; pass < passes; ++pass) {
    effect->BeginPass(pass);
    effect->CommitChanges();
    effect->EndPass();
  }
  effect->End();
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
  ASSERT_EQ(16u, calls[3]->values.size());
  EXPECT_EQ(1.0f, calls[3]->values[15]);
  EXPECT_EQ(gfx::recording::IdOf(texture), calls[4]->texture);
  EXPECT_NE(0u, calls[4]->texture);
  EXPECT_EQ(2u, calls[5]->pass) << "Begin records the pass count";
  EXPECT_EQ(1u, calls[9]->pass);
}

TEST_F(RecordingEffectTest, StartsWithTheFirstTechnique) {
  auto effect = Load();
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
    EXPECT_THROW(c.call(), std::logic_error);
  }
  EXPECT_TRUE(Calls().empty()) << "a refused call leaves no record";
  EXPECT_TRUE(effect->SetFloatArray("Offset", two));
}

TEST_F(RecordingEffectTest, RefusesPassesOutOfOrder) {
  auto effect = Load();
  EXPECT_THROW(effect->BeginPass(0), std::logic_error) << "before Begin";
  EXPECT_THROW(effect->End(), std::logic_error) << "before Begin";
  ASSERT_EQ(1u, effect->Begin());
  EXPECT_THROW(effect->Begin(), std::logic_error) << "twice";
  EXPECT_THROW(effect->BeginPass(1), std::logic_error) << "past the last pass";
  EXPECT_THROW(effect->CommitChanges(), std::logic_error) << "outside a pass";
  effect->BeginPass(0);
  EXPECT_THROW(effect->End(), std::logic_error) << "inside a pass";
  effect->EndPass();
  EXPECT_THROW(effect->EndPass(), std::logic_error) << "twice";
  effect->End();
}

TEST_F(RecordingEffectTest, LoadReportsAFileThatDoesNotParse) {
  std::string error;
  EXPECT_EQ(nullptr, RecordingEffect::Load(device, "float a\nfloat b;", error));
  EXPECT_EQ("line 1: expected ';' after the declaration of 'a'", error);
}

}  // namespace
