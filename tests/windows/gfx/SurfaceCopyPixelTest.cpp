// Copying a render target into place on the back buffer (how a frame drawn for one monitor
// reaches its part of the window): the copy lands pixel for pixel at its offset, and what falls
// outside the back buffer is cut off.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "gfx/PixelDevice.h"

namespace {

constexpr std::uint32_t kBackBuffer = 64;
constexpr std::uint32_t kRed = 0xFF0000;

TEST(SurfaceCopyPixel, ATargetLandsAtItsOffsetCutToTheBackBuffer) {
  auto pixelDevice = gfxtest::PixelDevice::Create(kBackBuffer, kBackBuffer);
  ASSERT_NE(nullptr, pixelDevice);
  gfx::Device& device = pixelDevice->device();

  struct Case {
    const char* name;
    std::int32_t x, y;
    bool copied;
    // The red rectangle expected on the back buffer, right and bottom exclusive.
    std::uint32_t left, top, right, bottom;
  };
  const Case cases[] = {
      {"inside", 8, 4, true, 8, 4, 40, 20},
      {"over the right and bottom edges", 40, 56, true, 40, 56, 64, 64},
      {"over the left and top edges", -8, -4, true, 0, 0, 24, 12},
      {"wholly outside", 64, 0, false, 0, 0, 0, 0},
  };
  const gfx::TexturePtr target = device.CreateTexture({.width = 32,
                                                       .height = 16,
                                                       .levels = 1,
                                                       .usage = gfx::UsageBit::RenderTarget,
                                                       .format = gfx::Format::X8R8G8B8,
                                                       .pool = gfx::Pool::Default});
  ASSERT_NE(nullptr, target);
  const gfx::SurfacePtr source = target->SurfaceLevel(0);
  const gfx::SurfacePtr backBuffer = device.GetRenderTarget(0);
  ASSERT_NE(nullptr, source);
  ASSERT_NE(nullptr, backBuffer);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(device.BeginScene());
    device.SetRenderTarget(0, source.get());
    device.Clear(gfx::ClearBit::Target, 0xFFFF0000, 1.0f, 0);
    device.SetRenderTarget(0, backBuffer.get());
    device.Clear(gfx::ClearBit::Target, 0xFF000000, 1.0f, 0);
    device.EndScene();

    EXPECT_EQ(c.copied, device.CopySurface(*source, *backBuffer, c.x, c.y));
    const gfxtest::Pixels pixels = pixelDevice->ReadBack();
    ASSERT_EQ(kBackBuffer, pixels.width);
    int wrong = 0;
    for (std::uint32_t y = 0; y < kBackBuffer; ++y) {
      for (std::uint32_t x = 0; x < kBackBuffer; ++x) {
        const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
        if (pixels.at(x, y) != (inside ? kRed : 0u)) ++wrong;
      }
    }
    EXPECT_EQ(0, wrong) << "pixels off the expected red rectangle";
  }
}

}  // namespace
