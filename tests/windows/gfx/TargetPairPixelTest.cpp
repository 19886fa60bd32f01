// The render-target pair on the real Direct3D 9 device: what is drawn during the passes lands
// in the pair's textures, each pass starts on opaque black, and the back buffer is drawn into
// again after the passes.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "gfx/PixelDevice.h"
#include "resources/TargetPair.h"

namespace {

constexpr std::uint32_t kSize = 64;

// A pre-transformed vertex with a colour.
struct ColorVertex {
  float x, y, z, rhw;
  std::uint32_t color;
};

// The texture's level 0 as 0xAARRGGBB pixels; empty when it cannot be read back.
std::vector<std::uint32_t> ReadTexture(gfx::Device& device, gfx::Texture& texture) {
  std::vector<std::uint32_t> pixels;
  const gfx::SurfacePtr level = texture.SurfaceLevel(0);
  const gfx::SurfacePtr copy = device.CreateOffscreenPlainSurface(kSize, kSize, gfx::Format::A8R8G8B8);
  if (!level || !copy || !device.GetRenderTargetData(*level, *copy)) return pixels;
  gfx::SurfaceLock lock(*copy, gfx::LockBit::ReadOnly);
  if (!lock) return pixels;
  pixels.resize(std::size_t{kSize} * kSize);
  for (std::uint32_t y = 0; y < kSize; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::byte*>(lock.rect().bits) +
                                                             std::size_t{y} * lock.rect().pitch);
    for (std::uint32_t x = 0; x < kSize; ++x) pixels[std::size_t{y} * kSize + x] = row[x];
  }
  return pixels;
}

// Fills the left half of the current target with the colour.
void DrawLeftHalf(gfx::Device& device, std::uint32_t color) {
  const float half = kSize / 2.0f, full = static_cast<float>(kSize);
  const ColorVertex quad[4] = {
      {0, 0, 0, 1, color}, {half, 0, 0, 1, color}, {0, full, 0, 1, color}, {half, full, 0, 1, color}};
  device.SetRenderState(gfx::RenderState::ZEnable, false);
  device.SetRenderState(gfx::RenderState::AlphaBlendEnable, false);
  device.SetRenderState(gfx::RenderState::Lighting, false);
  device.SetTexture(0, nullptr);
  device.SetTextureStageState(0, gfx::TextureStageState::ColorOp, gfx::TextureOp::SelectArg1);
  device.SetTextureStageState(0, gfx::TextureStageState::ColorArg1, gfx::TextureArg::Diffuse);
  device.SetTextureStageState(0, gfx::TextureStageState::AlphaOp, gfx::TextureOp::SelectArg1);
  device.SetTextureStageState(0, gfx::TextureStageState::AlphaArg1, gfx::TextureArg::Diffuse);
  device.SetNoVertexShader();
  device.SetFvf(gfx::FvfBit::XyzRhw | gfx::FvfBit::Diffuse);
  device.DrawPrimitiveUp(gfx::PrimitiveType::TriangleStrip, 2, std::as_bytes(std::span(quad)),
                         sizeof(ColorVertex));
}

TEST(TargetPairPixel, PassesDrawIntoThePairAndTheBackBufferComesBack) {
  const auto pixels = gfxtest::PixelDevice::Create(kSize, kSize);
  ASSERT_NE(nullptr, pixels) << "no Direct3D 9 device";
  gfx::Device& device = pixels->device();
  resources::TargetPair pair;
  pair.Create(device, kSize, kSize);
  ASSERT_TRUE(pair.current());
  ASSERT_EQ(kSize, pair.width());

  ASSERT_TRUE(device.BeginScene());
  pair.Begin(device);
  device.Clear(gfx::ClearBit::Target, 0xFF0000FF, 1.0f, 0);  // the first pass: blue
  const gfx::TexturePtr first = pair.Next(device);
  DrawLeftHalf(device, 0xFFFF0000);  // the second pass: red on the left, the clear's black right
  const gfx::TexturePtr second = pair.current();
  pair.End(device);
  device.Clear(gfx::ClearBit::Target, 0xFF00FF00, 1.0f, 0);  // the back buffer: green
  device.EndScene();

  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  const auto firstPixels = ReadTexture(device, *first);
  const auto secondPixels = ReadTexture(device, *second);
  ASSERT_EQ(std::size_t{kSize} * kSize, firstPixels.size()) << "the first target cannot be read back";
  ASSERT_EQ(std::size_t{kSize} * kSize, secondPixels.size()) << "the second target cannot be read back";
  for (std::uint32_t y = 0; y < kSize; y += 7) {
    for (std::uint32_t x = 0; x < kSize; x += 5) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      EXPECT_EQ(0xFF0000FFu, firstPixels[y * kSize + x]);
      EXPECT_EQ(x < kSize / 2 ? 0xFFFF0000u : 0xFF000000u, secondPixels[y * kSize + x]);
    }
  }
  const gfxtest::Pixels back = pixels->ReadBack();
  ASSERT_EQ(kSize, back.width);
  EXPECT_EQ(0x00FF00u, back.at(10, 10));
  EXPECT_EQ(0x00FF00u, back.at(50, 50));
}

}  // namespace
