// The render-target pair: its two textures, the turn it takes between them, where drawing goes
// during the passes, and how it behaves when the device refuses its textures.
#include "resources/TargetPair.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gfx/recording/RecordingDevice.h"

namespace {

using gfx::recording::CallLog;
using gfx::recording::Cleared;
using gfx::recording::DepthStencilSet;
using gfx::recording::RecordedSurface;
using gfx::recording::RecordedTexture;
using gfx::recording::RecordingDevice;
using gfx::recording::RenderTargetSet;
using resources::TargetPair;

// The texture whose level 0 is the device's render target 0 (null for the back buffer).
gfx::Texture* TargetTexture(RecordingDevice& device) {
  // Follows render target 0's surface back to the recorded texture that owns it. A surface not
  // made by a recorded texture gives null.
  const gfx::SurfacePtr target = device.GetRenderTarget(0);
  const auto* surface = dynamic_cast<const RecordedSurface*>(target.get());
  return surface ? surface->owner().get() : nullptr;
}

TEST(TargetPair, CreatesTwoOneLevelRenderTargetsOfTheGivenSize) {
  RecordingDevice device;
  TargetPair pair;
  pair.Create(device, 320, 200);
  const auto textures = device.LiveTextures();
  // Create makes exactly two textures, both with the same description.
  ASSERT_EQ(2u, textures.size());
  for (const auto& texture : textures) {
    const gfx::TextureDesc desc = texture->Desc();
    EXPECT_EQ((gfx::TextureDesc{320, 200, 1, gfx::UsageBit::RenderTarget, gfx::Format::A8R8G8B8,
                                gfx::Pool::Default}),
              desc);
  }
  // The pair starts on the first texture created.
  EXPECT_EQ(textures[0].get(), pair.current().get());
  EXPECT_EQ(320u, pair.width());
  EXPECT_EQ(200u, pair.height());
}

TEST(TargetPair, NextTwiceReturnsToTheFirstTexture) {
  RecordingDevice device;
  TargetPair pair;
  pair.Create(device, 64, 64);
  const gfx::TexturePtr first = pair.current();
  ASSERT_TRUE(device.BeginScene());
  pair.Begin(device);

  // Next returns the texture the pass just drew into and moves on to the other one.
  EXPECT_EQ(first, pair.Next(device)) << "the first pass's picture is handed on";
  const gfx::TexturePtr second = pair.current();
  EXPECT_NE(first, second);
  EXPECT_EQ(1, pair.index());
  // The second Next returns the second texture and wraps the index back to 0.
  EXPECT_EQ(second, pair.Next(device));
  EXPECT_EQ(first, pair.current());
  EXPECT_EQ(0, pair.index());
  pair.End(device);
}

TEST(TargetPair, IndexSurvivesReleaseAndRecreation) {
  RecordingDevice device;
  TargetPair pair;
  pair.Create(device, 64, 32);
  ASSERT_TRUE(device.BeginScene());
  pair.Begin(device);
  pair.Next(device);
  pair.End(device);
  device.EndScene();

  // Release drops both textures. The device cannot reset while any Default-pool resource is alive.
  pair.Release();
  EXPECT_EQ(0u, device.LiveDefaultPoolCount()) << "a reset needs every render target gone";
  EXPECT_TRUE(device.Reset());

  pair.Create(device, 64, 32);
  // The index is not reset by Release, so after recreation drawing continues on the second
  // texture.
  EXPECT_EQ(1, pair.index());
  const auto textures = device.LiveTextures();
  ASSERT_EQ(2u, textures.size());
  EXPECT_EQ(textures[1].get(), pair.current().get()) << "the second texture is still the current one";
}

TEST(TargetPair, PassesDrawIntoTheTexturesAndEndReturnsToTheBackBuffer) {
  RecordingDevice device;
  TargetPair pair;
  pair.Create(device, 128, 96);
  const gfx::SurfacePtr depthStencil = device.GetDepthStencilSurface();
  ASSERT_TRUE(depthStencil);
  ASSERT_TRUE(device.BeginScene());
  // Records from this position on are the pair's own calls.
  const std::size_t start = device.log().size();

  pair.Begin(device);
  EXPECT_EQ(pair.current().get(), TargetTexture(device));
  // Begin detaches the depth-stencil surface, and End puts the saved one back.
  EXPECT_EQ(nullptr, device.GetDepthStencilSurface());
  const gfx::Texture* firstTarget = pair.current().get();

  pair.Next(device);
  EXPECT_EQ(pair.current().get(), TargetTexture(device));
  EXPECT_NE(firstTarget, TargetTexture(device));

  pair.End(device);
  EXPECT_EQ(device.GetBackBuffer(), device.GetRenderTarget(0));
  EXPECT_EQ(depthStencil, device.GetDepthStencilSurface());

  // In the log: target, no depth; target, clear to opaque black; back buffer, depth buffer.
  const CallLog& log = device.log();
  const auto& records = log.records();
  // Begin and End each log two records. Next logs a target switch followed by a clear, so the next
  // pass starts from a cleared texture.
  ASSERT_EQ(start + 6, records.size());
  EXPECT_EQ(0u, std::get<RenderTargetSet>(records[start]).index);
  // A surface id of 0 records the null depth-stencil.
  EXPECT_EQ(0u, std::get<DepthStencilSet>(records[start + 1]).surface);
  EXPECT_EQ(0u, std::get<RenderTargetSet>(records[start + 2]).index);
  const Cleared& clear = std::get<Cleared>(records[start + 3]);
  EXPECT_EQ(gfx::ClearFlags(gfx::ClearBit::Target), clear.flags);
  EXPECT_EQ(0xFF000000u, clear.color);
  EXPECT_EQ(1.0f, clear.z);
  EXPECT_EQ(0u, clear.stencil);
  EXPECT_EQ(device.backBuffer().id(), std::get<RenderTargetSet>(records[start + 4]).surface);
  EXPECT_EQ(gfx::recording::IdOf(depthStencil), std::get<DepthStencilSet>(records[start + 5]).surface);
}

TEST(TargetPair, RefusedTexturesLeaveDrawingInTheBackBuffer) {
  RecordingDevice device;
  // With the format refused, Create makes no textures and leaves the size at zero.
  device.SetTextureFormatSupported(gfx::Format::A8R8G8B8, false);
  TargetPair pair;
  pair.Create(device, 128, 96);
  EXPECT_EQ(nullptr, pair.current());
  EXPECT_EQ(0u, pair.width());

  ASSERT_TRUE(device.BeginScene());
  const std::size_t start = device.log().size();
  pair.Begin(device);
  EXPECT_EQ(nullptr, pair.Next(device));
  EXPECT_EQ(nullptr, pair.Next(device));
  pair.End(device);
  // The log does not grow: Begin, Next and End do nothing when there are no textures.
  EXPECT_EQ(start, device.log().size()) << "no target was switched and nothing cleared";
  EXPECT_EQ(device.GetBackBuffer(), device.GetRenderTarget(0));
}

TEST(TargetPair, MaskFillsTheCurrentTextureScaledToItsSize) {
  RecordingDevice device;
  const gfx::TexturePtr mask = device.CreateTexture({.width = 2, .height = 2});
  {
    // The lock is scoped so it is released before the pair reads the mask. Rows are addressed by
    // pitch, which may exceed 8 bytes.
    gfx::TextureLock lock(*mask, 0);
    ASSERT_TRUE(lock);
    for (std::uint32_t y = 0; y < 2; ++y) {
      const std::uint32_t row[2] = {0x80FF4020, 0x80FF4020};
      std::memcpy(static_cast<std::byte*>(lock.rect().bits) + y * lock.rect().pitch, row, sizeof(row));
    }
  }
  TargetPair pair;
  // The 2 × 2 mask is scaled to 5 × 3. Because the mask is uniform, every pixel must equal its
  // colour whatever the filtering.
  pair.CreateFromMask(device, mask.get(), 5, 3);
  ASSERT_TRUE(pair.current());
  const auto& level = dynamic_cast<RecordedTexture&>(*pair.current()).level(0);
  for (std::uint32_t y = 0; y < 3; ++y) {
    for (std::uint32_t x = 0; x < 5; ++x) EXPECT_EQ(0x80FF4020u, level.Pixel32(x, y)) << x << "," << y;
  }

  TargetPair withoutMask;
  // Without a mask the texture is still made, and its pixels are zero.
  withoutMask.CreateFromMask(device, nullptr, 5, 3);
  ASSERT_TRUE(withoutMask.current());
  EXPECT_EQ(0u, dynamic_cast<RecordedTexture&>(*withoutMask.current()).level(0).Pixel32(2, 1));
}

}  // namespace
