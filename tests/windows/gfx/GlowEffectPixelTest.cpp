// The shared library's glow and explosion effects on the real Direct3D 9 device with the
// system shader compiler: every technique compiles and draws, the mask pass keeps the larger
// of two shapes, the composite screens or lays the tinted mask over the scene and returns the
// scene where the mask is empty.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "gfx/Device.h"
#include "gfx/Effect.h"
#include "gfx/PixelDevice.h"

namespace {

// The target is 16 by 16, and Pixel reads its centre at (8, 8).
constexpr std::uint32_t kSize = 16;

// If the file cannot be opened, the stream reads nothing and the source comes back as an empty
// string.
std::string EffectSource(const char* file) {
  std::ifstream in(std::filesystem::path(VIVISTRA_SOURCE_DIR) / "common_res" / "effects" / file,
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The layout matches the FVF set in Draw: a pretransformed position with rhw, one diffuse colour
// and one texture coordinate pair.
struct Vertex {
  float x, y, z, rhw;
  std::uint32_t colour;
  float u, v;
};

class GlowEffectPixels : public ::testing::Test {
 protected:
  // One small device serves every test of the suite.
  static void SetUpTestSuite() { pixels_ = gfxtest::PixelDevice::Create(32, 32); }
  static void TearDownTestSuite() { pixels_.reset(); }

  // Each test gets a fresh render target and a freshly compiled glow effect, so no technique or
  // parameter set by one test carries over to the next.
  void SetUp() override {
    ASSERT_NE(nullptr, pixels_) << "no Direct3D 9 device";
    device_ = &pixels_->device();
    target_ = device_->CreateTexture(
        {.width = kSize, .height = kSize, .usage = gfx::UsageBit::RenderTarget, .pool = gfx::Pool::Default});
    ASSERT_NE(nullptr, target_);
    glow_ = device_->CreateEffect(EffectSource("glow.fx"));
    ASSERT_NE(nullptr, glow_) << "glow.fx did not load";
  }

  // Fills a 4 by 4 texture with one colour, so every texture coordinate samples the same texel.
  // The lock is released when the function returns.
  gfx::TexturePtr Solid(std::uint32_t argb) {
    gfx::TexturePtr texture = device_->CreateTexture({.width = 4, .height = 4});
    gfx::TextureLock lock(*texture, 0);
    for (std::uint32_t y = 0; y < 4; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::byte*>(lock.rect().bits) +
                                                   static_cast<std::size_t>(y) * lock.rect().pitch);
      for (std::uint32_t x = 0; x < 4; ++x) row[x] = argb;
    }
    return texture;
  }

  void Clear(std::uint32_t colour) {
    // The current render target is saved and put back, so Clear leaves the device bound as it
    // found it.
    const gfx::SurfacePtr saved = device_->GetRenderTarget(0);
    const gfx::SurfacePtr surface = target_->SurfaceLevel(0);
    device_->SetRenderTarget(0, surface.get());
    device_->Clear(gfx::ClearBit::Target, colour, 1.0f, 0);
    device_->SetRenderTarget(0, saved.get());
  }

  // Every pass of the effect's current technique over the whole target, vertex colour `colour`.
  void Draw(gfx::Effect& effect, std::uint32_t colour = 0xFFFFFFFF) {
    const gfx::SurfacePtr saved = device_->GetRenderTarget(0);
    const gfx::SurfacePtr surface = target_->SurfaceLevel(0);
    device_->SetRenderTarget(0, surface.get());
    ASSERT_TRUE(device_->BeginScene());
    // Placing the corners at -0.5 and 15.5 lines texels up with pixel centres in Direct3D 9, so
    // the quad covers exactly the 16 by 16 target.
    const float edge = static_cast<float>(kSize) - 0.5f;
    const Vertex quad[] = {{-0.5f, -0.5f, 0.5f, 1, colour, 0, 0},
                           {edge, -0.5f, 0.5f, 1, colour, 1, 0},
                           {-0.5f, edge, 0.5f, 1, colour, 0, 1},
                           {edge, edge, 0.5f, 1, colour, 1, 1}};
    device_->SetFvf(gfx::FvfBit::XyzRhw | gfx::FvfBit::Diffuse | gfx::FvfBit::Tex1);
    const std::uint32_t passes = effect.Begin();
    // Each technique drawn here is expected to have exactly one pass.
    ASSERT_EQ(1u, passes);
    effect.BeginPass(0);
    device_->DrawPrimitiveUp(gfx::PrimitiveType::TriangleStrip, 2, std::as_bytes(std::span(quad)),
                             sizeof(Vertex));
    effect.EndPass();
    effect.End();
    device_->EndScene();
    device_->SetRenderTarget(0, saved.get());
  }

  std::uint32_t Pixel() {
    const gfx::SurfacePtr surface = target_->SurfaceLevel(0);
    const gfx::SurfacePtr copy = device_->CreateOffscreenPlainSurface(kSize, kSize, gfx::Format::A8R8G8B8);
    // On any failure, a fixed value comes back that no expected colour matches.
    if (!surface || !copy || !device_->GetRenderTargetData(*surface, *copy)) return 0xDEADBEEF;
    gfx::SurfaceLock lock(*copy);
    if (!lock) return 0xDEADBEEF;
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::byte*>(lock.rect().bits) +
                                               static_cast<std::size_t>(kSize / 2) * lock.rect().pitch);
    return row[kSize / 2];
  }

  static inline std::unique_ptr<gfxtest::PixelDevice> pixels_;
  gfx::Device* device_ = nullptr;
  gfx::TexturePtr target_;
  gfx::EffectPtr glow_;
};

::testing::AssertionResult Near(std::uint32_t expected, std::uint32_t actual, int tolerance = 3) {
  // Each of the four bytes, alpha included, must lie within the tolerance. For example, 0xCCCCCCCC
  // against 0xCDCBCCCC passes with tolerance 3.
  for (int shift = 0; shift < 32; shift += 8) {
    const int e = static_cast<int>((expected >> shift) & 0xFF);
    const int a = static_cast<int>((actual >> shift) & 0xFF);
    if (std::abs(e - a) > tolerance)
      return ::testing::AssertionFailure() << std::hex << "expected 0x" << expected << ", got 0x" << actual;
  }
  return ::testing::AssertionSuccess();
}

TEST_F(GlowEffectPixels, TheMaskKeepsTheBrightestShapeInEveryChannel) {
  const gfx::TexturePtr dim = Solid(0xFF666666);     // red 0.4
  const gfx::TexturePtr bright = Solid(0xFFCC0000);  // red 0.8
  Clear(0);
  ASSERT_TRUE(glow_->SetTechnique("Blend_Max"));
  // The order is dim, bright, dim. Keeping the maximum gives 0xCC, and the second dim draw cannot
  // lower it. The test expects that 0xCC in every channel, alpha included.
  for (const gfx::TexturePtr& shape : {dim, bright, dim}) {
    ASSERT_TRUE(glow_->SetTexture("Texture1", shape.get()));
    Draw(*glow_);
  }
  EXPECT_TRUE(Near(0xCCCCCCCC, Pixel()));
  // The vertex alpha scales the shape.
  Clear(0);
  ASSERT_TRUE(glow_->SetTexture("Texture1", bright.get()));
  // Vertex alpha 0x80 halves the bright shape: 0xCC × 0.5 gives about 0x66.
  Draw(*glow_, 0x80FFFFFF);
  EXPECT_TRUE(Near(0x66666666, Pixel()));
}

TEST_F(GlowEffectPixels, TheCompositeScreensOrLaysTheTintedMaskOverTheScene) {
  const gfx::TexturePtr scene = Solid(0xFF808080);
  const gfx::TexturePtr mask = Solid(0xFFFF0000);
  const std::array<float, 4> blendColor{0, 0.6f, 1, 1};
  struct Case {
    const char* technique;
    bool withMask;
    std::uint32_t expected;
  };
  // Scene grey 0x80 is about 0.502, and the red mask tinted by BlendColor gives (0, 0.6, 1).
  // Screen, 1 - (1 - a)(1 - b), gives red 0.502, green 1 - 0.498 × 0.4 ≈ 0.80 and blue 1, which is
  // 0xFF80CCFF. Normal gives the tint itself, 0xFF0099FF. Without a mask, both return the scene.
  for (const Case c : {Case{"Blend_Screen", true, 0xFF80CCFF}, Case{"Blend_Normal", true, 0xFF0099FF},
                       Case{"Blend_Screen", false, 0xFF808080}, Case{"Blend_Normal", false, 0xFF808080}}) {
    SCOPED_TRACE(std::string(c.technique) + (c.withMask ? " with a mask" : " without a mask"));
    Clear(0xFF000000);
    ASSERT_TRUE(glow_->SetTechnique(c.technique));
    ASSERT_TRUE(glow_->SetFloatArray("BlendColor", blendColor));
    ASSERT_TRUE(glow_->SetTexture("Texture1", scene.get()));
    ASSERT_TRUE(glow_->SetTexture("Texture2", c.withMask ? mask.get() : nullptr));
    Draw(*glow_);
    EXPECT_TRUE(Near(c.expected, Pixel()));
  }
}

TEST_F(GlowEffectPixels, CommonDrawsThePictureTimesTheVertexColourAlphaBlended) {
  const gfx::TexturePtr picture = Solid(0xFF808080);
  Clear(0xFF000000);
  ASSERT_TRUE(glow_->SetTechnique("Common"));
  ASSERT_TRUE(glow_->SetTexture("Texture1", picture.get()));
  // Grey 0x80 times a red vertex colour leaves only red at 0x80.
  Draw(*glow_, 0xFFFF0000);
  EXPECT_TRUE(Near(0xFF800000, Pixel()));
  Clear(0xFF0000FF);
  // Grey at half alpha over blue gives red ≈ 0.5 × 0x80 = 0x40.
  Draw(*glow_, 0x80FFFFFF);  // half transparent grey over blue
  EXPECT_TRUE(Near(0x40, Pixel() >> 16 & 0xFF, 3)) << std::hex << Pixel();
}

TEST_F(GlowEffectPixels, TheExplosionCompilesAndIsWhiteHotWhileItGrows) {
  const gfx::EffectPtr explosion = device_->CreateEffect(EffectSource("explosion.fx"));
  ASSERT_NE(nullptr, explosion) << "explosion.fx did not load";
  const gfx::TexturePtr ramp = Solid(0xFFFF8000);
  const gfx::TexturePtr noise = Solid(0xFF808080);
  ASSERT_TRUE(explosion->SetTechnique("Main"));
  ASSERT_TRUE(explosion->SetTexture("GradientTex", ramp.get()));
  ASSERT_TRUE(explosion->SetTexture("NoiseTex", noise.get()));
  const std::array<float, 3> white{1, 1, 1}, black{0, 0, 0}, params{0.79f, 0.15f, 0.42f};
  ASSERT_TRUE(explosion->SetFloatArray("color1", white));
  ASSERT_TRUE(explosion->SetFloatArray("color2", black));
  ASSERT_TRUE(explosion->SetFloatArray("noise_params", params));
  const std::array<float, 2> time{0.25f, 0.75f}, before{0, 1}, over{1, 0};
  const std::array<float, 4> shift{0.1f, 0.2f, 0.3f, 0.4f};
  ASSERT_TRUE(explosion->SetFloatArray("time", time));
  ASSERT_TRUE(explosion->SetFloatArray("noise_shift", shift));
  ASSERT_TRUE(explosion->SetFloatArray("phase_3rd", before));
  ASSERT_TRUE(explosion->SetFloat("phase_1st", 2));
  Clear(0xFF000000);
  // While the explosion grows, both blue and red at the centre must be above 0xC0.
  Draw(*explosion);
  const std::uint32_t growing = Pixel();
  EXPECT_GT(growing & 0xFF, 0xC0u) << std::hex << growing << ": white-hot, blue too";
  EXPECT_GT(growing >> 16 & 0xFF, 0xC0u) << std::hex << growing;
  // At the end of the fade nothing is left.
  ASSERT_TRUE(explosion->SetFloat("phase_1st", 0));
  ASSERT_TRUE(explosion->SetFloatArray("phase_3rd", over));
  Clear(0xFF000000);
  Draw(*explosion);
  // With phase_1st at 0 and phase_3rd at {1, 0}, the target must keep its cleared black.
  EXPECT_TRUE(Near(0xFF000000, Pixel()));
}

}  // namespace
