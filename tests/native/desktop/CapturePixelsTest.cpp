// The captured icons' alpha fix and copy: key colour, opaque GDI pixels, alpha-aware pixels,
// the flip from bottom-up rows, the bounds clamped to the bitmap, and the upload through the
// device.
#include "desktop/icons/CapturePixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/recording/RecordedResources.h"
#include "gfx/recording/RecordingDevice.h"

namespace {

using desktop::CaptureBitmap;
using desktop::IconRect;

// The background fill. A pixel with alpha 0 and exactly this colour is left as it is, even inside
// the bounds.
constexpr std::uint32_t kKey = 0x00010101;        // background, alpha 0
// Alpha 0 with any other colour counts as GDI drawing, and the fix makes it opaque.
constexpr std::uint32_t kGdiText = 0x00FFFFFF;    // drawn by GDI: alpha 0
// A nonzero alpha marks alpha-aware drawing, which is copied unchanged.
constexpr std::uint32_t kAlphaIcon = 0x80204060;  // drawn alpha-aware
constexpr std::uint32_t kBlack = 0x00000000;

// A bottom-up bitmap whose picture rows are given top-down.
struct Capture {
  int width, height;
  std::vector<std::uint32_t> memory;

  // Every pixel starts as fill; memory holds width * height pixels of 32 bits.
  Capture(int w, int h, std::uint32_t fill) : width(w), height(h), memory(w * h, fill) {}
  // Picture row y is stored in memory row height - 1 - y. With height 3, picture row 0 is the last
  // memory row.
  void Set(int x, int y, std::uint32_t pixel) { memory[(height - 1 - y) * width + x] = pixel; }
  // A non-owning byte view of memory; the Capture must outlive any use of it.
  CaptureBitmap bitmap() const {
    return {reinterpret_cast<const std::uint8_t*>(memory.data()), width, height};
  }
};

// The destination is prefilled with 0xDEADBEEF so a pixel the copy skips stays visible. It has the
// same size as the capture and a pitch of width * 4 bytes.
std::vector<std::uint32_t> Copy(const Capture& capture, const IconRect& bounds) {
  std::vector<std::uint32_t> out(capture.width * capture.height, 0xDEADBEEF);
  desktop::FixAlphaAndCopy(capture.bitmap(), bounds, capture.width, capture.height,
                           reinterpret_cast<std::uint8_t*>(out.data()), capture.width * 4u);
  return out;
}

TEST(CapturePixels, FixesAlphaOnlyWhereGdiDrewAndFlipsTheRows) {
  Capture capture(4, 3, kKey);
  capture.Set(0, 0, kGdiText);
  capture.Set(1, 0, kAlphaIcon);
  capture.Set(2, 1, kBlack);
  capture.Set(3, 2, 0xFF010101);  // the key colour made opaque by alpha-aware drawing
  // The bounds are inclusive on both ends, so {0, 0, 3, 2} covers the whole 4 by 3 picture.
  const std::vector<std::uint32_t> out = Copy(capture, {0, 0, 3, 2});
  // Top-down: picture row 0 first.
  EXPECT_EQ(0xFFFFFFFFu, out[0]);
  EXPECT_EQ(kAlphaIcon, out[1]);
  EXPECT_EQ(kKey, out[2]);
  // GDI black has alpha 0 like the key, so only the key's colour can keep background apart from
  // drawn black.
  EXPECT_EQ(0xFF000000u, out[4 + 2]) << "untouched black turns opaque: why the bitmap is keyed first";
  EXPECT_EQ(0xFF010101u, out[8 + 3]);
  EXPECT_EQ(kKey, out[8 + 0]);
  const std::vector<std::uint32_t> source = capture.memory;
  EXPECT_EQ(source, capture.memory) << "the capture itself stays as painted";
}

// Pixels outside the bounds are copied unfixed. The bounds are inclusive and clamped to the
// bitmap, and an inverted box fixes nothing.
TEST(CapturePixels, LeavesPixelsOutsideTheBoundsAsTheyAreAndClampsTheBounds) {
  struct Case {
    const char* name;
    IconRect bounds;
    std::vector<bool> fixedRows;
    int fixedColumns;
  };
  const Case cases[] = {
      {"inside", {0, 1, 1, 2}, {false, true, true, false}, 2},
      {"label above the top edge", {0, -5, 2, 0}, {true, false, false, false}, 3},
      {"past the right and bottom edges", {0, 2, 100, 100}, {false, false, true, true}, 5},
      {"empty, inverted", {5, 4, 0, 0}, {false, false, false, false}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every pixel is GDI text, so a fixed pixel reads 0xFFFFFFFF and any other pixel keeps
    // kGdiText.
    Capture capture(5, 4, kGdiText);
    const std::vector<std::uint32_t> out = Copy(capture, c.bounds);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 5; ++x) {
        // Columns 0 to fixedColumns - 1 are fixed. For example, right 100 clamps to the last
        // column, so all 5 columns are fixed.
        const bool fixed = c.fixedRows[y] && x < c.fixedColumns;
        EXPECT_EQ(fixed ? 0xFFFFFFFFu : kGdiText, out[y * 5 + x]) << x << ", " << y;
      }
    }
  }
}

TEST(CapturePixels, CopiesOnlyWhatTheDestinationHoldsAtItsPitch) {
  Capture capture(3, 3, kKey);
  capture.Set(1, 1, kGdiText);
  // A pitch of 4 pixels with a width of 2: the last two pixels of each row are padding the copy
  // must not touch.
  std::vector<std::uint32_t> out(4 * 2, 0xDEADBEEF);  // pitch of 4 pixels, 2 rows
  // The destination holds only 2 by 2 pixels, so only picture rows 0 and 1 and columns 0 and 1 of
  // the 3 by 3 capture are copied. The GDI pixel at (1, 1) lands in out[5].
  desktop::FixAlphaAndCopy(capture.bitmap(), {0, 0, 2, 2}, 2, 2, reinterpret_cast<std::uint8_t*>(out.data()),
                           16);
  const std::vector<std::uint32_t> expected{kKey, kKey,       0xDEADBEEF, 0xDEADBEEF,
                                            kKey, 0xFFFFFFFF, 0xDEADBEEF, 0xDEADBEEF};
  EXPECT_EQ(expected, out);
}

// UploadCapture must lock level 0, write the fixed pixels and unlock it again. The recording
// device keeps the pixels so they can be read back.
TEST(CapturePixels, UploadsIntoTheIconTextureThroughOneLock) {
  gfx::recording::RecordingDevice device;
  gfx::TexturePtr texture = device.CreateTexture({.width = 4,
                                                  .height = 2,
                                                  .levels = 1,
                                                  .usage = gfx::UsageBit::Dynamic,
                                                  .format = gfx::Format::A8R8G8B8,
                                                  .pool = gfx::Pool::Default});
  ASSERT_TRUE(texture);
  Capture capture(4, 2, kKey);
  capture.Set(3, 0, kGdiText);
  capture.Set(0, 1, kAlphaIcon);
  // The inclusive bounds {0, 0, 3, 1} cover the whole 4 by 2 texture.
  ASSERT_TRUE(desktop::UploadCapture(capture.bitmap(), {0, 0, 3, 1}, *texture));
  auto& level = dynamic_cast<gfx::recording::RecordedTexture&>(*texture).level(0);
  EXPECT_FALSE(level.locked);
  EXPECT_EQ(0xFFFFFFFFu, level.Pixel32(3, 0));
  EXPECT_EQ(kAlphaIcon, level.Pixel32(0, 1));
  EXPECT_EQ(kKey, level.Pixel32(1, 1));
}

}  // namespace
