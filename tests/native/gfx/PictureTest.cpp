// Picture decoding of every embedded format, and textures with box-filtered mip chains.
#include "gfx/Picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include "gfx/PictureTexture.h"
#include "gfx/recording/RecordingDevice.h"

#include "gfx/StbImageWrite.h"

namespace {

using Bytes = std::vector<std::byte>;

Bytes Of(std::initializer_list<int> values) {
  Bytes bytes;
  for (int value : values) bytes.push_back(static_cast<std::byte>(value));
  return bytes;
}

void Append(Bytes& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::byte>(value >> (8 * i)));
}

void AppendTo(void* context, void* data, int size) {
  auto* bytes = static_cast<Bytes*>(context);
  const auto* begin = static_cast<const std::byte*>(data);
  bytes->insert(bytes->end(), begin, begin + size);
}

// RGBA bytes of ARGB pixels, as the writer takes them.
std::vector<std::uint8_t> Rgba(const std::vector<std::uint32_t>& argb) {
  std::vector<std::uint8_t> rgba;
  for (std::uint32_t p : argb) {
    rgba.insert(rgba.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                             static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
  }
  return rgba;
}

Bytes Png(int width, int height, const std::vector<std::uint32_t>& argb) {
  Bytes bytes;
  const auto rgba = Rgba(argb);
  stbi_write_png_to_func(AppendTo, &bytes, width, height, 4, rgba.data(), width * 4);
  return bytes;
}

Bytes Jpeg(int width, int height, const std::vector<std::uint32_t>& argb) {
  Bytes bytes;
  const auto rgba = Rgba(argb);
  stbi_write_jpg_to_func(AppendTo, &bytes, width, height, 4, rgba.data(), 100);
  return bytes;
}

// 2 x 2, 24 bits, rows stored bottom-up and padded to four bytes.
Bytes Bmp(std::int32_t width = 2, std::int32_t height = 2) {
  Bytes bytes = Of({'B', 'M'});
  Append(bytes, 54 + 16, 4);
  Append(bytes, 0, 4);
  Append(bytes, 54, 4);
  Append(bytes, 40, 4);
  Append(bytes, static_cast<std::uint32_t>(width), 4);
  Append(bytes, static_cast<std::uint32_t>(height), 4);
  Append(bytes, 1, 2);
  Append(bytes, 24, 2);
  for (int i = 0; i < 6; ++i) Append(bytes, i == 1 ? 16 : 0, 4);
  // Bottom row: blue, white; top row: red, green (BGR order).
  for (int v : {0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0, 0}) Append(bytes, v, 1);
  return bytes;
}

// 2 x 1, 32 bits with alpha, top-left origin, BGRA order.
Bytes Tga() {
  Bytes bytes = Of({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 32, 0x28});
  for (int v : {0x30, 0x20, 0x10, 0x80, 0xFF, 0xFF, 0xFF, 0xFF}) Append(bytes, v, 1);
  return bytes;
}

// 2 x 1, palette red and blue, pixels 0 and 1 (LZW codes clear, 0, 1, end in 3 bits).
Bytes Gif() {
  return Of({'G',  'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0, 0xFF, 0,    0, 0,  0,
             0xFF, ',', 0,   0,   0,   0,   2, 0, 1, 0, 0,    2, 2, 0x44, 0x0A, 0, ';'});
}

// A GIF whose screen is `width` x `height` and whose one frame is the 2 x 1 picture above: a
// few bytes that decode into a picture of any size.
Bytes GifScreen(std::uint32_t width, std::uint32_t height) {
  Bytes bytes = Gif();
  for (int i = 0; i < 2; ++i) {
    bytes[6 + i] = static_cast<std::byte>(width >> (8 * i));
    bytes[8 + i] = static_cast<std::byte>(height >> (8 * i));
  }
  return bytes;
}

struct FormatCase {
  const char* name;
  Bytes bytes;
  std::uint32_t width, height;
  std::vector<std::uint32_t> argb;
  int tolerance;  // per channel, for lossy formats
};

TEST(Picture, DecodesEveryFormatWithItsSizeAndColours) {
  const std::vector<std::uint32_t> grey(8 * 8, 0xFF5080C0);
  const FormatCase cases[] = {
      {"png", Png(2, 1, {0x80FF0000, 0xFF00FF00}), 2, 1, {0x80FF0000, 0xFF00FF00}, 0},
      {"bmp", Bmp(), 2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}, 0},
      {"tga", Tga(), 2, 1, {0x80102030, 0xFFFFFFFF}, 0},
      {"gif", Gif(), 2, 1, {0xFFFF0000, 0xFF0000FF}, 0},
      {"jpeg", Jpeg(8, 8, grey), 8, 8, grey, 4},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto picture = gfx::DecodePicture(c.bytes);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(c.width, picture->width);
    EXPECT_EQ(c.height, picture->height);
    ASSERT_EQ(c.argb.size(), picture->argb.size());
    for (std::size_t i = 0; i < c.argb.size(); ++i) {
      for (int shift = 0; shift < 32; shift += 8) {
        const int expected = static_cast<int>((c.argb[i] >> shift) & 0xFF);
        const int actual = static_cast<int>((picture->argb[i] >> shift) & 0xFF);
        EXPECT_LE(std::abs(expected - actual), c.tolerance) << "pixel " << i << " bits " << shift;
      }
    }
  }
}

TEST(Picture, RefusesBytesThatDoNotDecode) {
  Bytes truncated = Png(4, 4, std::vector<std::uint32_t>(16, 0xFF123456));
  truncated.resize(truncated.size() / 2);
  const Bytes cases[] = {{},
                         Of({'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'}),
                         truncated,
                         // A header claiming 100000 x 100000 is refused before any allocation.
                         Bmp(100000, 100000)};
  for (const Bytes& bytes : cases) EXPECT_FALSE(gfx::DecodePicture(bytes).has_value()) << bytes.size();
}

// The header is read first: a picture beyond the limits is refused before it is decoded, so a
// small file cannot make the decoder allocate gigabytes.
TEST(Picture, RefusesPicturesBeyondTheBudgetBeforeDecoding) {
  ASSERT_EQ(std::size_t{64 * 64}, gfx::DecodePicture(GifScreen(64, 64)).value().argb.size())
      << "the crafted file is a picture";
  EXPECT_FALSE(gfx::DecodePicture(GifScreen(16384, 16384)).has_value()) << "4 GiB of pixels";
  EXPECT_FALSE(gfx::DecodePicture(GifScreen(8192, 8193)).has_value()) << "just over 64 megapixels";

  const Bytes png = Png(5, 3, std::vector<std::uint32_t>(15, 0xFF112233));
  struct Case {
    gfx::PictureLimits limits;
    bool decodes;
  };
  const Case cases[] = {{{5, 3, 15}, true}, {{4, 3, 15}, false}, {{5, 2, 15}, false}, {{5, 3, 14}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.limits.maxWidth << " x " << c.limits.maxHeight << ", "
                                    << c.limits.maxPixels << " pixels");
    EXPECT_EQ(c.decodes, gfx::DecodePicture(png, c.limits).has_value());
  }
}

// Nothing wider or taller than the device's largest texture is decoded or made.
TEST(PictureTexture, RefusesPicturesLargerThanTheDeviceTakes) {
  gfx::recording::RecordingDevice device;
  ASSERT_EQ(4096u, device.Caps().maxTextureWidth);
  const std::size_t before = device.LiveResourceCount();
  for (const auto& [width, height] : {std::pair{4097u, 1u}, std::pair{1u, 4097u}}) {
    const auto refused = gfx::CreatePictureTexture(device, GifScreen(width, height));
    EXPECT_FALSE(refused.texture);
    EXPECT_EQ(0u, refused.width);
    EXPECT_EQ(before, device.LiveResourceCount());
  }
  const auto widest = gfx::CreatePictureTexture(device, GifScreen(4096, 1));
  ASSERT_TRUE(widest.texture);
  EXPECT_EQ(4096u, widest.texture->Desc().width);
}

std::uint32_t Pixel(const gfx::TexturePtr& texture, std::uint32_t level, std::uint32_t x, std::uint32_t y) {
  return dynamic_cast<gfx::recording::RecordedTexture&>(*texture).level(level).Pixel32(x, y);
}

TEST(PictureTexture, BuildsTheFullChainWithBoxFilteredLevels) {
  gfx::recording::RecordingDevice device;
  // 5 x 3: the picture's own size, then 2 x 1 and 1 x 1.
  std::vector<std::uint32_t> pixels(15, 0xFF000000);
  pixels[0] = 0xFF400000;
  pixels[1] = 0xFF000080;
  pixels[5] = 0x00002000;
  pixels[6] = 0xFF0000FF;
  const auto made = gfx::CreatePictureTexture(device, Png(5, 3, pixels), 0);
  ASSERT_TRUE(made.texture);
  EXPECT_EQ(5u, made.width);
  EXPECT_EQ(3u, made.height);
  ASSERT_EQ(3u, made.texture->Desc().levels);
  EXPECT_EQ(gfx::Format::A8R8G8B8, made.texture->Desc().format);
  EXPECT_EQ(gfx::Pool::Managed, made.texture->Desc().pool);
  EXPECT_EQ(2u, made.texture->LevelDesc(1).width);
  EXPECT_EQ(1u, made.texture->LevelDesc(1).height);
  EXPECT_EQ(0xFF0000FFu, Pixel(made.texture, 0, 1, 1));
  // Level 1 pixel 0 covers columns 0-2 and rows 0-2 of the 5 x 3 picture (9 pixels).
  const std::uint32_t alpha = (8 * 0xFF + 4) / 9, red = (0x40 + 4) / 9, green = (0x20 + 4) / 9,
                      blue = (0x80 + 0xFF + 4) / 9;
  EXPECT_EQ(alpha << 24 | red << 16 | green << 8 | blue, Pixel(made.texture, 1, 0, 0));
}

TEST(PictureTexture, HalvingAveragesTwoByTwoBlocks) {
  gfx::recording::RecordingDevice device;
  const auto made =
      gfx::CreatePictureTexture(device, Png(2, 2, {0xFF000000, 0xFF040000, 0xFF000008, 0xFF00000B}), 0);
  ASSERT_TRUE(made.texture);
  ASSERT_EQ(2u, made.texture->Desc().levels);
  EXPECT_EQ(0xFF010005u, Pixel(made.texture, 1, 0, 0));  // (4 + 2) / 4 = 1, (19 + 2) / 4 = 5
}

TEST(PictureTexture, KeepsTheLevelCountAskedForAndRefusesUndecodableBytes) {
  gfx::recording::RecordingDevice device;
  const auto one = gfx::CreatePictureTexture(device, Png(4, 4, std::vector<std::uint32_t>(16, 0xFF112233)));
  ASSERT_TRUE(one.texture);
  EXPECT_EQ(1u, one.texture->Desc().levels);

  const auto bad = gfx::CreatePictureTexture(device, Of({1, 2, 3, 4}), 0);
  EXPECT_FALSE(bad.texture);
  EXPECT_EQ(0u, bad.width);
  EXPECT_EQ(0u, bad.height);
  EXPECT_EQ(1u, device.LiveResourceCount());
}

}  // namespace
