// Triangle-filtered scaling between 32-bit levels, in memory and between texture levels.
#include "gfx/ScaledCopy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/recording/RecordingDevice.h"

namespace {

// 32-bit pixels stored row by row with no padding, so the pitch passed for each row is width * 4
// bytes.
struct Image {
  std::uint32_t width, height;
  std::vector<std::uint32_t> pixels;
};

Image Scaled(const Image& source, std::uint32_t width, std::uint32_t height) {
  // The result starts filled with 0xDEADBEEF, so any pixel that CopyScaled fails to write breaks
  // the comparison.
  Image result{width, height, std::vector<std::uint32_t>(std::size_t{width} * height, 0xDEADBEEF)};
  gfx::CopyScaled({reinterpret_cast<const std::byte*>(source.pixels.data()), source.width, source.height,
                   source.width * 4},
                  {reinterpret_cast<std::byte*>(result.pixels.data()), width, height, width * 4});
  return result;
}

TEST(ScaledCopy, ScalesKnownPatterns) {
  struct Case {
    const char* name;
    Image source;
    Image expected;
  };
  const Case cases[] = {
      // Enlarging interpolates between pixel centres and holds the edge pixels.
      {"2x row", {2, 1, {0x00000000, 0xFF8040FF}}, {4, 1, {0x00000000, 0x40201040, 0xBF6030BF, 0xFF8040FF}}},
      {"2x column",
       {1, 2, {0x000000FF, 0x0000FF00}},
       {1, 4, {0x000000FF, 0x000040BF, 0x0000BF40, 0x0000FF00}}},
      // Halving averages the pixels under each destination pixel without bleeding across.
      {"0.5x blocks", {4, 4, {1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4}}, {2, 2, {1, 2, 3, 4}}},
      {"0.5x row", {4, 1, {0, 100, 200, 255}}, {2, 1, {50, 228}}},
      {"same size", {2, 2, {1, 2, 3, 0xFFFFFFFF}}, {2, 2, {1, 2, 3, 0xFFFFFFFF}}},
      {"one pixel to many", {1, 1, {0x12345678}}, {3, 2, std::vector<std::uint32_t>(6, 0x12345678)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Image result = Scaled(c.source, c.expected.width, c.expected.height);
    EXPECT_EQ(c.expected.pixels, result.pixels);
  }
}

TEST(ScaledCopy, HonoursPitchAndLeavesPaddingAlone) {
  // Source rows 3 pixels apart holding 2, destination rows 5 apart holding 4.
  const std::vector<std::uint32_t> source = {10, 30, 0xAAAAAAAA, 10, 30, 0xAAAAAAAA};
  std::vector<std::uint32_t> destination(10, 0x55555555);
  gfx::CopyScaled({reinterpret_cast<const std::byte*>(source.data()), 2, 2, 12},
                  {reinterpret_cast<std::byte*>(destination.data()), 4, 2, 20});
  // Each row of 10 and 30 widens to 10, 15, 25, 30 by the same centre mapping as the 2x row case.
  // The fifth element of each destination row keeps its fill.
  const std::vector<std::uint32_t> expected = {10, 15, 25, 30, 0x55555555, 10, 15, 25, 30, 0x55555555};
  EXPECT_EQ(expected, destination);
}

TEST(ScaledCopy, CopiesBetweenTextureLevels) {
  gfx::recording::RecordingDevice device;
  auto source = device.CreateTexture({.width = 2, .height = 2});
  // levels = 0 gives a 4 x 4, 2 x 2 and 1 x 1 chain, so level 1 matches the 2 x 2 source and level
  // 7 does not exist.
  auto destination = device.CreateTexture({.width = 4, .height = 4, .levels = 0});
  auto narrow = device.CreateTexture({.width = 2, .height = 2, .format = gfx::Format::R5G6B5});
  ASSERT_TRUE(source && destination && narrow);
  {
    gfx::TextureLock lock(*source, 0);
    ASSERT_TRUE(lock);
    const std::uint32_t pixels[2] = {0xFF000000, 0xFF0000FF};
    for (std::uint32_t y = 0; y < 2; ++y) {
      std::memcpy(static_cast<std::byte*>(lock.rect().bits) + y * lock.rect().pitch, pixels, sizeof(pixels));
    }
  }
  ASSERT_TRUE(gfx::CopyScaledLevel(*source, 0, *destination, 1));
  auto& level = dynamic_cast<gfx::recording::RecordedTexture&>(*destination).level(1);
  // A same-size copy leaves pixels unchanged. Pixel32 takes the column first, and column 1 holds
  // 0xFF0000FF.
  EXPECT_EQ(0xFF0000FFu, level.Pixel32(1, 0));
  // The destination level is unlocked again after the copy.
  EXPECT_FALSE(level.locked);
  ASSERT_TRUE(gfx::CopyScaledLevel(*source, 0, *destination, 0));
  // Column 1 of the 4-wide level sits at source x 0.25, so the low byte is 0xFF * 0.25, rounded to
  // 0x40. Alpha stays 0xFF because it is 0xFF on both sides.
  EXPECT_EQ(0xFF000040u, dynamic_cast<gfx::recording::RecordedTexture&>(*destination).level(0).Pixel32(1, 3));

  EXPECT_FALSE(gfx::CopyScaledLevel(*source, 0, *destination, 7)) << "no such level";
  EXPECT_FALSE(gfx::CopyScaledLevel(*source, 0, *narrow, 0)) << "not a four-byte format";
  // Source and destination are the same level, which cannot be locked twice, so the copy fails.
  EXPECT_FALSE(gfx::CopyScaledLevel(*source, 0, *source, 0)) << "a level locked twice";
}

}  // namespace
