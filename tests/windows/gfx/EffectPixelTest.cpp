// Effects on the real Direct3D 9 device with the system shader compiler: the pixels a pass
// draws with its parameters and textures, and the device states after End.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "gfx/Device.h"
#include "gfx/Effect.h"
#include "gfx/PixelDevice.h"

namespace {

// The target is 32 by 32 pixels, so Pixel reads (16, 16) and the half-width split in the pass test
// falls between pixels 15 and 16.
constexpr std::uint32_t kSize = 32;

// Five techniques of one pass each. Point filtering with clamped addressing makes every sample of
// the uniformly filled 4x4 picture return the same colour, so each pixel is an exact product. For
// example, FixedScale turns 0xFF804020 into red 0x80*0.5=0x40, green 0x40*0.5*0.5=0x10, blue
// 0x20*0.5=0x10 and alpha 0xFF*0.5=0x80.
constexpr const char* kPictureEffect = R"(
// Draws a picture scaled by a strength, or through a colour matrix.
texture Picture;
float Strength = 1.0;
float4x4 ColorMatrix;
sampler PictureSampler = sampler_state {
  Texture = <Picture>;
  MinFilter = Point;
  MagFilter = Point;
  AddressU = Clamp;
  AddressV = Clamp;
};

float4 Scaled(float2 uv : TEXCOORD0) : COLOR { return tex2D(PictureSampler, uv) * Strength; }
float4 ScaledBy(float2 uv : TEXCOORD0, uniform float scale, uniform float4 tint) : COLOR {
  return tex2D(PictureSampler, uv) * scale * tint;
}
float4 Mixed(float2 uv : TEXCOORD0) : COLOR { return mul(tex2D(PictureSampler, uv), ColorMatrix); }

technique Scale {
  pass P0 { ZEnable = false; CullMode = None; AlphaBlendEnable = false;
            PixelShader = compile ps_2_0 Scaled(); }
}
technique FixedScale {
  pass P0 { ZEnable = false; CullMode = None; PixelShader = compile ps_2_0 ScaledBy(0.5, float4(1, 0.5, 1, 1)); }
}
technique Mix {
  pass P0 { ZEnable = false; CullMode = None; PixelShader = compile ps_2_0 Mixed(); }
}
technique Brightest {
  pass P0 { ZEnable = false; CullMode = None; AlphaBlendEnable = true; BlendOp = Max; SrcBlend = One;
            DestBlend = One; PixelShader = compile ps_2_0 Scaled(); }
}
technique Add {
  pass P0 { ZEnable = false; CullMode = None; AlphaBlendEnable = true; SrcBlend = One; DestBlend = One;
            ColorWriteEnable = Red|Green|Blue; PixelShader = compile ps_2_0 Scaled(); }
}
)";

// A pre-transformed position (x, y, z, rhw) followed by one texture coordinate, matching the
// XyzRhw | Tex1 format that the draws set.
struct Vertex {
  float x, y, z, rhw, u, v;
};

// Each test gets a fresh render target, a 4x4 picture and a newly compiled kPictureEffect on a
// device shared by the whole suite. Any device state a test changes therefore carries over into
// the tests that follow it.
class EffectPixels : public ::testing::Test {
 protected:
  // One small device serves every test of the suite.
  static void SetUpTestSuite() { pixels_ = gfxtest::PixelDevice::Create(64, 64); }
  // Runs after every test's TearDown has released that test's textures and effect, so nothing made
  // on the device outlives it.
  static void TearDownTestSuite() { pixels_.reset(); }

  // The target is a default-pool render target, so Pixel reads it back through GetRenderTargetData
  // instead of locking it.
  void SetUp() override {
    ASSERT_NE(nullptr, pixels_) << "no Direct3D 9 device";
    device_ = &pixels_->device();
    target_ = device_->CreateTexture(
        {.width = kSize, .height = kSize, .usage = gfx::UsageBit::RenderTarget, .pool = gfx::Pool::Default});
    ASSERT_NE(nullptr, target_);
    picture_ = device_->CreateTexture({.width = 4, .height = 4});
    ASSERT_NE(nullptr, picture_);
    effect_ = device_->CreateEffect(kPictureEffect);
    ASSERT_NE(nullptr, effect_) << "the effect did not load";
  }

  // The effect goes first, while the textures it was given as parameters still exist.
  void TearDown() override {
    effect_.reset();
    picture_.reset();
    target_.reset();
  }

  // Writes one colour into all 16 texels of level 0, stepping rows by the lock's pitch because a
  // row may be wider than 4 texels. A failed ASSERT here returns only from this helper, not from
  // the test.
  void FillPicture(std::uint32_t argb) {
    gfx::TextureLock lock(*picture_, 0);
    ASSERT_TRUE(lock);
    for (std::uint32_t y = 0; y < 4; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::byte*>(lock.rect().bits) +
                                                   static_cast<std::size_t>(y) * lock.rect().pitch);
      for (std::uint32_t x = 0; x < 4; ++x) row[x] = argb;
    }
  }

  // Clears the target to `clear`, draws every pass of the current technique over all of it.
  void Draw(std::uint32_t clear) {
    // The previous render target is put back at the end, so the device is not left drawing into
    // this test's texture.
    const gfx::SurfacePtr saved = device_->GetRenderTarget(0);
    const gfx::SurfacePtr surface = target_->SurfaceLevel(0);
    device_->SetRenderTarget(0, surface.get());
    ASSERT_TRUE(device_->BeginScene());
    device_->Clear(gfx::ClearBit::Target, clear, 1.0f, 0);
    // Offsetting by half a pixel puts texel centres on pixel centres in pre-transformed
    // coordinates. With edges at -0.5 and 31.5, the quad covers exactly pixels 0 to 31.
    const float edge = static_cast<float>(kSize) - 0.5f;
    // Strip order is top-left, top-right, bottom-left, bottom-right, with u and v running from 0
    // to 1.
    const Vertex quad[] = {{-0.5f, -0.5f, 0.5f, 1, 0, 0},
                           {edge, -0.5f, 0.5f, 1, 1, 0},
                           {-0.5f, edge, 0.5f, 1, 0, 1},
                           {edge, edge, 0.5f, 1, 1, 1}};
    device_->SetFvf(gfx::FvfBit::XyzRhw | gfx::FvfBit::Tex1);
    // Begin returns the technique's pass count; the states saved here are restored by End.
    const std::uint32_t passes = effect_->Begin();
    for (std::uint32_t pass = 0; pass < passes; ++pass) {
      effect_->BeginPass(pass);
      device_->DrawPrimitiveUp(gfx::PrimitiveType::TriangleStrip, 2, std::as_bytes(std::span(quad)),
                               sizeof(Vertex));
      effect_->EndPass();
    }
    effect_->End();
    device_->EndScene();
    device_->SetRenderTarget(0, saved.get());
  }

  // The target's pixel in its middle, as 0xAARRGGBB.
  std::uint32_t Pixel() {
    const gfx::SurfacePtr surface = target_->SurfaceLevel(0);
    const gfx::SurfacePtr copy = device_->CreateOffscreenPlainSurface(kSize, kSize, gfx::Format::A8R8G8B8);
    // 0xDEADBEEF marks a failed read-back, and Near will report it as a mismatch.
    if (!surface || !copy || !device_->GetRenderTargetData(*surface, *copy)) return 0xDEADBEEF;
    gfx::SurfaceLock lock(*copy);
    if (!lock) return 0xDEADBEEF;
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::byte*>(lock.rect().bits) +
                                               static_cast<std::size_t>(kSize / 2) * lock.rect().pitch);
    return row[kSize / 2];
  }

  // A single device for the suite, created in SetUpTestSuite; it is null when no Direct3D 9 device
  // is available, and SetUp then fails each test.
  static inline std::unique_ptr<gfxtest::PixelDevice> pixels_;
  gfx::Device* device_ = nullptr;
  gfx::TexturePtr target_;
  gfx::TexturePtr picture_;
  gfx::EffectPtr effect_;
};

// Each channel within 2 of the expected one (the rasteriser rounds).
::testing::AssertionResult Near(std::uint32_t expected, std::uint32_t actual) {
  // The loop covers all four bytes, alpha included. For example, 0x80402010 against 0x7F412010
  // passes, since no channel differs by more than 1.
  for (int shift = 0; shift < 32; shift += 8) {
    const int e = static_cast<int>((expected >> shift) & 0xFF);
    const int a = static_cast<int>((actual >> shift) & 0xFF);
    if (std::abs(e - a) > 2) {
      return ::testing::AssertionFailure() << std::hex << "expected 0x" << expected << ", got 0x" << actual;
    }
  }
  return ::testing::AssertionSuccess();
}

// Scale turns off alpha blending and writes all channels, so the halved alpha (0xFF*0.5, which
// rounds to about 0x80) shows up in the pixel too.
TEST_F(EffectPixels, APassSamplesItsTextureTimesAFloatParameter) {
  FillPicture(0xFF804020);
  ASSERT_TRUE(effect_->SetTechnique("Scale"));
  ASSERT_TRUE(effect_->SetTexture("Picture", picture_.get()));
  Draw(0xFF000000);
  EXPECT_TRUE(Near(0xFF804020, Pixel())) << "the default strength is 1";
  ASSERT_TRUE(effect_->SetFloat("Strength", 0.5f));
  Draw(0xFF000000);
  EXPECT_TRUE(Near(0x80402010, Pixel()));
}

// The uniform arguments 0.5 and (1, 0.5, 1, 1) are fixed when the pass is compiled; no parameter
// is set.
TEST_F(EffectPixels, LiteralArgumentsOfTheCompileCallReachTheShader) {
  FillPicture(0xFF804020);
  ASSERT_TRUE(effect_->SetTechnique("FixedScale"));
  ASSERT_TRUE(effect_->SetTexture("Picture", picture_.get()));
  Draw(0xFF000000);
  EXPECT_TRUE(Near(0x80401010, Pixel()));
}

// mul(colour, M) with the program's row-major matrix: red takes green, green takes blue, blue
// takes red. A transposed upload would give the opposite rotation.
TEST_F(EffectPixels, MatricesArriveAsTheProgramWroteThem) {
  FillPicture(0xFF804020);
  // Row i, column j sends input channel i into output channel j, because mul(row colour, M) gives
  // out_j = sum of c_i*M[i][j]. From 0xFF804020, red becomes green's 0x40, green becomes blue's
  // 0x20 and blue becomes red's 0x80, giving 0xFF402080.
  base::Matrix rotate;
  rotate.m[1][0] = 1;  // green into red
  rotate.m[2][1] = 1;  // blue into green
  rotate.m[0][2] = 1;  // red into blue
  rotate.m[3][3] = 1;
  ASSERT_TRUE(effect_->SetTechnique("Mix"));
  ASSERT_TRUE(effect_->SetTexture("Picture", picture_.get()));
  ASSERT_TRUE(effect_->SetMatrix("ColorMatrix", rotate));
  Draw(0xFF000000);
  EXPECT_TRUE(Near(0xFF402080, Pixel()));
}

// Both halves are drawn inside a single pass. A correct right half proves that SetFloat followed
// by CommitChanges reaches the shader without a new BeginPass.
TEST_F(EffectPixels, ChangesCommittedInsideAPassReachTheNextDraw) {
  FillPicture(0xFF808080);
  ASSERT_TRUE(effect_->SetTechnique("Scale"));
  ASSERT_TRUE(effect_->SetTexture("Picture", picture_.get()));
  const gfx::SurfacePtr saved = device_->GetRenderTarget(0);
  const gfx::SurfacePtr surface = target_->SurfaceLevel(0);
  device_->SetRenderTarget(0, surface.get());
  ASSERT_TRUE(device_->BeginScene());
  device_->Clear(gfx::ClearBit::Target, 0xFF000000, 1.0f, 0);
  const float edge = static_cast<float>(kSize) - 0.5f;
  // middle is 15.5, so the left strip covers pixels 0 to 15 and the right strip pixels 16 to 31.
  // The checks read pixels 8 and 24 of row 16.
  const float middle = static_cast<float>(kSize / 2) - 0.5f;
  // The left half at strength 1, then the right half at 0.5 within the same pass.
  const Vertex left[] = {{-0.5f, -0.5f, 0.5f, 1, 0, 0},
                         {middle, -0.5f, 0.5f, 1, 1, 0},
                         {-0.5f, edge, 0.5f, 1, 0, 1},
                         {middle, edge, 0.5f, 1, 1, 1}};
  const Vertex right[] = {{middle, -0.5f, 0.5f, 1, 0, 0},
                          {edge, -0.5f, 0.5f, 1, 1, 0},
                          {middle, edge, 0.5f, 1, 0, 1},
                          {edge, edge, 0.5f, 1, 1, 1}};
  device_->SetFvf(gfx::FvfBit::XyzRhw | gfx::FvfBit::Tex1);
  ASSERT_EQ(1u, effect_->Begin());
  effect_->BeginPass(0);
  device_->DrawPrimitiveUp(gfx::PrimitiveType::TriangleStrip, 2, std::as_bytes(std::span(left)),
                           sizeof(Vertex));
  // 0x80 at strength 0.5 gives 0x40 in each colour channel and 0x80 in alpha, which is what
  // row[24] expects.
  effect_->SetFloat("Strength", 0.5f);
  effect_->CommitChanges();
  device_->DrawPrimitiveUp(gfx::PrimitiveType::TriangleStrip, 2, std::as_bytes(std::span(right)),
                           sizeof(Vertex));
  effect_->EndPass();
  effect_->End();
  device_->EndScene();
  device_->SetRenderTarget(0, saved.get());

  const gfx::SurfacePtr copy = device_->CreateOffscreenPlainSurface(kSize, kSize, gfx::Format::A8R8G8B8);
  ASSERT_TRUE(device_->GetRenderTargetData(*surface, *copy));
  gfx::SurfaceLock lock(*copy);
  ASSERT_TRUE(lock);
  const auto* row =
      reinterpret_cast<const std::uint32_t*>(static_cast<const std::byte*>(lock.rect().bits) +
                                             static_cast<std::size_t>(kSize / 2) * lock.rect().pitch);
  EXPECT_TRUE(Near(0xFF808080, row[kSize / 4]));
  EXPECT_TRUE(Near(0x80404040, row[kSize * 3 / 4]));
}

// One-plus-one blending onto the clear colour 0xFF101010 gives 0x20+0x10, 0x40+0x10 and 0x60+0x10,
// that is 0xFF305070. Alpha keeps the clear's 0xFF.
TEST_F(EffectPixels, AnAddingPassAddsToWhatIsThereAndEndRestoresTheStates) {
  FillPicture(0xFF204060);
  // These states differ from what the Add pass sets, so the checks after Draw show that End put
  // back the earlier values rather than the pass's own.
  device_->SetRenderState(gfx::RenderState::CullMode, gfx::Cull::Clockwise);
  device_->SetRenderState(gfx::RenderState::ZEnable, true);
  device_->SetRenderState(gfx::RenderState::DestBlend, gfx::Blend::InvSrcAlpha);
  device_->SetSamplerState(0, gfx::SamplerState::MinFilter, gfx::TextureFilter::Linear);
  ASSERT_TRUE(effect_->SetTechnique("Add"));
  ASSERT_TRUE(effect_->SetTexture("Picture", picture_.get()));
  Draw(0xFF101010);
  EXPECT_TRUE(Near(0xFF305070, Pixel())) << "alpha is not written";

  EXPECT_EQ(gfx::StateValue(gfx::Cull::Clockwise), device_->GetRenderState(gfx::RenderState::CullMode));
  EXPECT_EQ(gfx::StateValue(true), device_->GetRenderState(gfx::RenderState::ZEnable));
  EXPECT_EQ(gfx::StateValue(false), device_->GetRenderState(gfx::RenderState::AlphaBlendEnable));
  EXPECT_EQ(gfx::StateValue(gfx::Blend::One), device_->GetRenderState(gfx::RenderState::SrcBlend));
  EXPECT_EQ(gfx::StateValue(gfx::Blend::InvSrcAlpha), device_->GetRenderState(gfx::RenderState::DestBlend));
  EXPECT_EQ(gfx::StateValue(gfx::ColorWriteBit::Red | gfx::ColorWriteBit::Green | gfx::ColorWriteBit::Blue |
                            gfx::ColorWriteBit::Alpha),
            device_->GetRenderState(gfx::RenderState::ColorWriteEnable));
  EXPECT_EQ(gfx::StateValue(gfx::TextureFilter::Linear),
            device_->GetSamplerState(0, gfx::SamplerState::MinFilter));
  // The pass's sampler state set Clamp, so finding Wrap here shows that End restored the sampler
  // too.
  EXPECT_EQ(gfx::StateValue(gfx::TextureAddress::Wrap),
            device_->GetSamplerState(0, gfx::SamplerState::AddressU));
  // Cull mode, destination blend and min filter are set back here for the tests that share this
  // device.
  device_->SetRenderState(gfx::RenderState::CullMode, gfx::Cull::CounterClockwise);
  device_->SetRenderState(gfx::RenderState::DestBlend, gfx::Blend::Zero);
  device_->SetSamplerState(0, gfx::SamplerState::MinFilter, gfx::TextureFilter::Point);
}

// Each channel keeps the larger of what is there and what the pass draws.
TEST_F(EffectPixels, AMaxBlendPassKeepsTheLargerOfTwoDraws) {
  FillPicture(0xFF20A040);
  ASSERT_TRUE(effect_->SetTechnique("Brightest"));
  ASSERT_TRUE(effect_->SetTexture("Picture", picture_.get()));
  Draw(0xFF603010);
  EXPECT_TRUE(Near(0xFF60A040, Pixel()));
  EXPECT_EQ(gfx::StateValue(gfx::BlendOp::Add), device_->GetRenderState(gfx::RenderState::BlendOp));
}

// The pass numbers and the states saved at Begin belong to the technique Begin started: a
// switch in between is refused, and End restores what that technique changed.
TEST_F(EffectPixels, TheTechniqueCannotChangeBetweenBeginAndEnd) {
  const auto allChannels = gfx::ColorWriteBit::Red | gfx::ColorWriteBit::Green | gfx::ColorWriteBit::Blue |
                           gfx::ColorWriteBit::Alpha;
  FillPicture(0xFF204060);
  // Known starting values that End must bring back after Add's pass.
  device_->SetRenderState(gfx::RenderState::ColorWriteEnable, allChannels);
  device_->SetRenderState(gfx::RenderState::AlphaBlendEnable, false);
  ASSERT_TRUE(effect_->SetTechnique("Add"));
  ASSERT_TRUE(effect_->SetTexture("Picture", picture_.get()));
  ASSERT_EQ(1u, effect_->Begin());
  EXPECT_FALSE(effect_->SetTechnique("Brightest")) << "after Begin";
  effect_->BeginPass(0);
  EXPECT_FALSE(effect_->SetTechnique("Scale")) << "inside a pass";
  effect_->CommitChanges();
  EXPECT_EQ(gfx::StateValue(gfx::ColorWriteBit::Red | gfx::ColorWriteBit::Green | gfx::ColorWriteBit::Blue),
            device_->GetRenderState(gfx::RenderState::ColorWriteEnable));
  effect_->EndPass();
  effect_->End();
  EXPECT_EQ(gfx::StateValue(allChannels), device_->GetRenderState(gfx::RenderState::ColorWriteEnable));
  EXPECT_EQ(gfx::StateValue(false), device_->GetRenderState(gfx::RenderState::AlphaBlendEnable));
  EXPECT_TRUE(effect_->SetTechnique("Brightest")) << "after End";
}

// A misspelt name and names of the wrong type (a texture set as a float, a float given a texture
// or a matrix) must all return false.
TEST_F(EffectPixels, NamesTheEffectDoesNotHaveAreRefused) {
  EXPECT_FALSE(effect_->SetTechnique("Blur"));
  EXPECT_FALSE(effect_->SetFloat("Strenght", 1));
  EXPECT_FALSE(effect_->SetTexture("Strength", picture_.get()));
  EXPECT_FALSE(effect_->SetFloat("Picture", 1));
  EXPECT_FALSE(effect_->SetMatrix("Strength", base::Matrix{}));
}

TEST_F(EffectPixels, EffectsThatCannotWorkAreNotMade) {
  // These are an undefined identifier, a FillMode assignment, a compile call with more arguments
  // than the shader has uniforms, and unterminated text. Each must yield a null effect.
  const char* broken[] = {
      "float4 PS() : COLOR { return undefined_thing; }\ntechnique T { pass P { PixelShader = compile ps_2_0 "
      "PS(); } }",
      "float4 PS() : COLOR { return 1; }\ntechnique T { pass P { FillMode = Point; PixelShader = compile "
      "ps_2_0 PS(); } }",
      "float4 PS(uniform float a) : COLOR { return a; }\ntechnique T { pass P { PixelShader = compile ps_2_0 "
      "PS(1, 2); } }",
      "technique T { pass P { ",
  };
  for (const char* source : broken) EXPECT_EQ(nullptr, device_->CreateEffect(source)) << source;
}

// The order follows the Direct3D 9 reset rules: the effect is told of the loss and the
// default-pool target is released before Reset, and the effect is restored afterwards.
TEST_F(EffectPixels, TheDeviceResetsWithAnEffectAlive) {
  FillPicture(0xFF804020);
  ASSERT_TRUE(effect_->SetTechnique("Scale"));
  // The effect holds the default-pool target as its Picture while the device is lost.
  ASSERT_TRUE(effect_->SetTexture("Picture", target_.get()));
  effect_->OnLostDevice();
  target_.reset();
  ASSERT_TRUE(device_->Reset());
  effect_->OnResetDevice();
  // The target is made again after Reset. Drawing then gives the same 0x80402010 as the
  // strength-0.5 draw, showing the effect still works after the reset with its Scale technique.
  target_ = device_->CreateTexture(
      {.width = kSize, .height = kSize, .usage = gfx::UsageBit::RenderTarget, .pool = gfx::Pool::Default});
  ASSERT_NE(nullptr, target_);
  ASSERT_TRUE(effect_->SetTexture("Picture", picture_.get()));
  ASSERT_TRUE(effect_->SetFloat("Strength", 0.5f));
  Draw(0xFF000000);
  EXPECT_TRUE(Near(0x80402010, Pixel()));
}

}  // namespace
