// Text on the real Direct3D 9 device, read back as pixels: where it lands in its rectangle for
// each alignment, clipping and word breaks, its colour and transparency, the device states it
// leaves behind, its cache, and drawing again after a device reset.
#include <windows.h>

#include <d3d9.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>

#include "gfx/Font.h"
#include "gfx/PixelDevice.h"
#include "gfx/d3d9/GdiFont.h"

namespace {

using gfx::TextRect;
using gfxtest::LitArea;
using gfxtest::Pixels;
namespace tf = gfx::text_format;

// The static text's default font.
const gfx::FontDesc kFont{32, 700, false, u"Arial"};

// One 256 by 256 device is shared by every test of the suite through the static member, while each
// test gets a fresh font built from kFont. Device states that a test changes stay on the shared
// device for the next test unless that test restores them.
class FontPixel : public ::testing::Test {
 protected:
  // Create returns null when no window or device can be made; SetUp then fails every test through
  // its ASSERT instead of crashing on a null device.
  static void SetUpTestSuite() { pixels_ = gfxtest::PixelDevice::Create(256, 256); }
  static void TearDownTestSuite() { pixels_.reset(); }

  void SetUp() override {
    ASSERT_NE(nullptr, pixels_) << "no Direct3D 9 device";
    // The font is created again for each test, so the render count read through renders() only
    // covers the current test's draws.
    font_ = pixels_->device().CreateTextFont(kFont);
    ASSERT_NE(nullptr, font_) << "no font";
  }

  gfx::d3d9::D3D9Device& device() { return pixels_->device(); }
  IDirect3DDevice9& native() { return pixels_->native(); }
  gfx::Font& font() { return *font_; }
  // The reference dynamic_cast throws std::bad_cast if the font is not a GdiFont, which turns into
  // a test failure.
  std::uint32_t renders() { return dynamic_cast<gfx::d3d9::GdiFont&>(*font_).renderCount(); }

  // Clears the back buffer to black, draws the text and reads the back buffer.
  Pixels Draw(std::u16string_view text, const TextRect& rect, std::uint32_t format,
              gfx::Color color = 0xFFFFFFFF, int* drawn = nullptr) {
    // The opaque black clear makes every pixel that FindLit counts come from the text, since
    // FindLit only counts pixels with a channel above its threshold.
    native().Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    native().BeginScene();
    const int height = font_->DrawString(text, rect, format, color);
    native().EndScene();
    // The caller gets DrawString's return value, which the tests treat as the height of the text
    // that was drawn.
    if (drawn) *drawn = height;
    return pixels_->ReadBack();
  }

  static inline std::unique_ptr<gfxtest::PixelDevice> pixels_;
  std::shared_ptr<gfx::Font> font_;
};

bool Inside(const LitArea& lit, const TextRect& rect) {
  return lit.left >= rect.left && lit.right < rect.right && lit.top >= rect.top && lit.bottom < rect.bottom;
}

enum class Horizontal { Left, Centre, Right };
enum class Vertical { Top, Middle, Bottom };

struct AlignmentCase {
  const char* name;
  std::uint32_t format;
  Horizontal horizontal;
  Vertical vertical;
};

// Each case draws the word into the rectangle {16, 24, 240, 232} and checks the lit area's bounds.
// From these, middleX = (16 + 240) / 2 = 128 and middleY = (24 + 232) / 2 = 128. Cases that give
// no horizontal or vertical flag expect left or top placement.
TEST_F(FontPixel, TextLiesInsideItsRectangleWhereItsAlignmentPutsIt) {
  const TextRect rect{16, 24, 240, 232};
  const int middleX = (rect.left + rect.right) / 2, middleY = (rect.top + rect.bottom) / 2;
  const AlignmentCase cases[] = {
      {"left top", tf::kLeft | tf::kTop, Horizontal::Left, Vertical::Top},
      {"right", tf::kRight, Horizontal::Right, Vertical::Top},
      {"centre", tf::kCenter, Horizontal::Centre, Vertical::Top},
      {"bottom", tf::kBottom, Horizontal::Left, Vertical::Bottom},
      {"right, vertically centred", tf::kRight | tf::kVCenter, Horizontal::Right, Vertical::Middle},
      {"single line, centre, bottom", tf::kSingleLine | tf::kCenter | tf::kBottom, Horizontal::Centre,
       Vertical::Bottom},
      {"word break, centre, middle", tf::kWordBreak | tf::kCenter | tf::kVCenter, Horizontal::Centre,
       Vertical::Middle},
  };
  for (const AlignmentCase& c : cases) {
    SCOPED_TRACE(c.name);
    int drawn = 0;
    const LitArea lit = gfxtest::FindLit(Draw(u"Vivistra", rect, c.format, 0xFFFFFFFF, &drawn));
    // With no lit pixels the bounds are meaningless, so the case stops here. More than 100 pixels
    // shows that real glyphs were drawn.
    ASSERT_GT(lit.count, 100u) << "no text drawn";
    EXPECT_TRUE(Inside(lit, rect)) << lit.left << "," << lit.top << " - " << lit.right << "," << lit.bottom;
    // A single line reports exactly the font's 32-pixel height, whatever the alignment.
    EXPECT_EQ(kFont.height, drawn) << "one line of the font's cell height";
    switch (c.horizontal) {
      case Horizontal::Left:
        // Up to 6 pixels of side bearing are allowed. The gap of more than 40 pixels on the far
        // side shows the text was not pushed or stretched across the rectangle.
        EXPECT_LE(lit.left - rect.left, 6);
        EXPECT_GT(rect.right - lit.right, 40);
        break;
      case Horizontal::Right:
        // rect.right - 1 is the last column inside the rectangle, and that is what lit.right is
        // compared against.
        EXPECT_LE(rect.right - 1 - lit.right, 6);
        EXPECT_GT(lit.left - rect.left, 40);
        break;
      case Horizontal::Centre:
        // The centre of the lit box must lie within 6 pixels of column 128.
        EXPECT_NEAR(middleX, (lit.left + lit.right) / 2, 6);
        break;
    }
    switch (c.vertical) {
      case Vertical::Top:
        // Up to 16 pixels of the 32-pixel cell may lie above the letters, but the whole word must
        // sit above row 128.
        EXPECT_LE(lit.top - rect.top, 16);
        EXPECT_LT(lit.bottom, middleY);
        break;
      case Vertical::Middle:
        // The vertical centre of the letters may be off by up to 10 pixels, because glyphs do not
        // fill their cell evenly.
        EXPECT_NEAR(middleY, (lit.top + lit.bottom) / 2, 10);
        break;
      case Vertical::Bottom:
        EXPECT_GT(lit.top, middleY);
        EXPECT_LE(rect.bottom - 1 - lit.bottom, 16);
        break;
    }
  }
}

TEST_F(FontPixel, ClipsToTheRectangleUnlessToldNotTo) {
  // The 50 by 50 box is far narrower than the word, so clipping, overflow to the right and
  // overflow on both sides can all be told apart.
  const TextRect narrow{100, 100, 150, 150};
  const LitArea clipped = gfxtest::FindLit(Draw(u"Wallpaper", narrow, tf::kLeft));
  ASSERT_GT(clipped.count, 20u);
  EXPECT_TRUE(Inside(clipped, narrow));
  // Lit pixels reaching column 147 show the word was cut at the edge, not wrapped or shrunk to
  // fit.
  EXPECT_GE(clipped.right, narrow.right - 3) << "the text fills the rectangle up to its edge";

  const LitArea unclipped = gfxtest::FindLit(Draw(u"Wallpaper", narrow, tf::kLeft | tf::kNoClip));
  // With kNoClip the letters continue past column 190.
  EXPECT_GT(unclipped.right, narrow.right + 40) << "the rest of the word is drawn past the rectangle";
  EXPECT_GE(unclipped.left, narrow.left);

  const LitArea centred = gfxtest::FindLit(Draw(u"Wallpaper", narrow, tf::kCenter | tf::kNoClip));
  // Centred unclipped text must spill past column 80 on the left and column 170 on the right.
  EXPECT_LT(centred.left, narrow.left - 20) << "a centred text overflows on both sides";
  EXPECT_GT(centred.right, narrow.right + 20);
}

TEST_F(FontPixel, WordBreaksWrapLongTextOntoMoreLines) {
  // The 120-pixel column is too narrow for the four words on one line but tall enough for several
  // lines.
  const TextRect column{16, 16, 136, 240};
  int wrappedHeight = 0, singleHeight = 0;
  const LitArea wrapped =
      gfxtest::FindLit(Draw(u"one two three four", column, tf::kWordBreak, 0xFFFFFFFF, &wrappedHeight));
  const LitArea single =
      gfxtest::FindLit(Draw(u"one two three four", column, tf::kSingleLine, 0xFFFFFFFF, &singleHeight));
  EXPECT_EQ(kFont.height, singleHeight);
  // Wrapping must produce at least three lines (96 pixels) and always a whole number of 32-pixel
  // lines.
  EXPECT_GE(wrappedHeight, 3 * kFont.height);
  EXPECT_EQ(0, wrappedHeight % kFont.height) << "whole lines";
  EXPECT_GT(wrapped.bottom - wrapped.top, 2 * kFont.height);
  // The single-line draw keeps its letters within less than one cell height.
  EXPECT_LT(single.bottom - single.top, kFont.height);
  EXPECT_TRUE(Inside(wrapped, column));
}

TEST_F(FontPixel, TheColourTintsTheTextAndItsAlphaScalesTheCoverage) {
  const TextRect rect{16, 16, 240, 120};
  // The white draw is the reference, and its green channel sum stands for full coverage. Each
  // tinted channel sum divided by it should equal alpha times the channel's fraction.
  const Pixels white = Draw(u"Vivistra", rect, tf::kCenter);
  const double full = static_cast<double>(gfxtest::ChannelSum(white, 8));
  ASSERT_GT(full, 0);
  // Worked example for 0x40FF8000: alpha is 64/255, about 0.251. Red is expected at about 0.251,
  // green at 0.251 × 128/255, about 0.126, and blue at 0. The fully transparent 0x00FFFFFF must
  // leave every channel near 0.
  const gfx::Color colours[] = {0xFFFF0000, 0xFF00FF00, 0x80FFFFFF, 0x40FF8000, 0x00FFFFFF, 0xC00000FF};
  for (const gfx::Color colour : colours) {
    SCOPED_TRACE(testing::Message() << std::hex << colour);
    const Pixels tinted = Draw(u"Vivistra", rect, tf::kCenter, colour);
    const double alpha = (colour >> 24) / 255.0;
    for (const int shift : {16, 8, 0}) {
      const double expected = alpha * ((colour >> shift) & 0xFF) / 255.0;
      EXPECT_NEAR(expected, gfxtest::ChannelSum(tinted, shift) / full, 0.03) << "channel at bit " << shift;
    }
  }
}

// As the static text draws: into a target of its own cleared to transparent white, under the
// player's colour-write mask that leaves alpha alone, in white at half opacity.
TEST_F(FontPixel, TextDrawnIntoATransparentTargetLeavesItsAlphaThere) {
  // The mask leaves out the alpha channel. The checks below still expect the letters to leave
  // alpha near 0x80 in the target, and the caller's mask to be back in place after DrawString.
  constexpr DWORD kColourOnly =
      D3DCOLORWRITEENABLE_RED | D3DCOLORWRITEENABLE_GREEN | D3DCOLORWRITEENABLE_BLUE;
  constexpr std::uint32_t kWidth = 128, kHeight = 64;
  {
    const gfx::TexturePtr target = device().CreateTexture(
        {kWidth, kHeight, 1, gfx::UsageBit::RenderTarget, gfx::Format::A8R8G8B8, gfx::Pool::Default});
    ASSERT_NE(nullptr, target);
    const gfx::SurfacePtr surface = target->SurfaceLevel(0);
    const gfx::SurfacePtr back = device().GetRenderTarget(0);
    ASSERT_TRUE(surface && back);
    device().SetRenderTarget(0, surface.get());
    // Transparent white shows both any colour the text changes and any alpha it writes.
    native().Clear(0, nullptr, D3DCLEAR_TARGET, 0x00FFFFFF, 1.0f, 0);
    native().SetRenderState(D3DRS_COLORWRITEENABLE, kColourOnly);
    native().BeginScene();
    EXPECT_GT(font().DrawString(u"Vivistra", {0, 0, kWidth, kHeight}, tf::kCenter | tf::kVCenter, 0x80FFFFFF),
              0);
    native().EndScene();
    DWORD mask = 0;
    native().GetRenderState(D3DRS_COLORWRITEENABLE, &mask);
    EXPECT_EQ(kColourOnly, mask);
    device().SetRenderTarget(0, back.get());

    // The render target is copied into a plain surface, and that copy is what gets locked and
    // read.
    const gfx::SurfacePtr copy = device().CreateOffscreenPlainSurface(kWidth, kHeight, gfx::Format::A8R8G8B8);
    ASSERT_TRUE(copy && device().GetRenderTargetData(*surface, *copy));
    gfx::SurfaceLock lock(*copy, gfx::LockBit::ReadOnly);
    ASSERT_TRUE(lock);
    std::uint32_t maxAlpha = 0, notWhite = 0, covered = 0;
    for (std::uint32_t y = 0; y < kHeight; ++y) {
      // Rows are found through the lock's pitch in bytes, which need not equal the width times 4.
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          static_cast<const std::byte*>(lock.rect().bits) + std::size_t{y} * lock.rect().pitch);
      for (std::uint32_t x = 0; x < kWidth; ++x) {
        maxAlpha = std::max(maxAlpha, row[x] >> 24);
        covered += (row[x] >> 24) != 0;
        notWhite += (row[x] & 0xFFFFFF) != 0xFFFFFF;
      }
    }
    // Half-opaque white text should leave alpha 0x80 where it is fully covered, within 4.
    EXPECT_NEAR(0x80, static_cast<int>(maxAlpha), 4);
    EXPECT_GT(covered, 100u);
    // Fewer than 4096 of the 8192 pixels may carry alpha, so the coverage comes from the glyphs
    // rather than a filled box.
    EXPECT_LT(covered, kWidth * kHeight / 2) << "only the letters";
    // The text is white, so no pixel's colour channels may change from the cleared white.
    EXPECT_EQ(0u, notWhite);
  }
  // The device is shared by the suite, so all four channels are turned back on for the tests that
  // follow.
  native().SetRenderState(D3DRS_COLORWRITEENABLE, 0xF);
}

TEST_F(FontPixel, DrawingTheSameTextAgainRendersNothingNew) {
  const TextRect rect{16, 16, 176, 96};
  const LitArea first = gfxtest::FindLit(Draw(u"Vivistra", rect, tf::kLeft));
  // The first draw of this new font renders the text once.
  const std::uint32_t rendered = renders();
  EXPECT_EQ(1u, rendered);

  // The same text in a rectangle of the same size elsewhere, in another colour.
  const TextRect moved{40, 120, 200, 200};
  // The rectangle keeps the 160 by 80 size but moves by (24, 104) and changes colour. It must be
  // served from the cache, with the same pixel count and bounds shifted by that offset.
  const LitArea second = gfxtest::FindLit(Draw(u"Vivistra", moved, tf::kLeft, 0xFF00FF00));
  EXPECT_EQ(rendered, renders());
  EXPECT_EQ(first.count, second.count);
  EXPECT_EQ(first.left + (moved.left - rect.left), second.left);
  EXPECT_EQ(first.top + (moved.top - rect.top), second.top);

  // A different text, then a different format, then a width of 170 instead of 160 each add exactly
  // one new render.
  Draw(u"Vivistr", moved, tf::kLeft);
  EXPECT_EQ(rendered + 1, renders()) << "another text";
  Draw(u"Vivistr", moved, tf::kRight);
  EXPECT_EQ(rendered + 2, renders()) << "another format";
  Draw(u"Vivistr", {40, 120, 210, 200}, tf::kRight);
  EXPECT_EQ(rendered + 3, renders()) << "another size";
}

TEST_F(FontPixel, LeavesTheDeviceStatesAsItFoundThem) {
  // Managed pool resources let the device Reset at the end of the test go through while these
  // objects still exist.
  gfx::TexturePtr texture = device().CreateTexture({4, 4, 1, {}, gfx::Format::A8R8G8B8, gfx::Pool::Managed});
  gfx::VertexBufferPtr buffer = device().CreateVertexBuffer({256, {}, {}, gfx::Pool::Managed});
  ASSERT_TRUE(texture && buffer);
  auto* nativeTexture = dynamic_cast<gfx::d3d9::D3D9Texture&>(*texture).native();
  auto* nativeBuffer = dynamic_cast<gfx::d3d9::D3D9VertexBuffer&>(*buffer).native();

  // Each value differs from the device default, so a state the font changes and does not restore
  // shows up as a mismatch.
  const std::pair<D3DRENDERSTATETYPE, DWORD> renderStates[] = {
      {D3DRS_ALPHABLENDENABLE, FALSE},  {D3DRS_SRCBLEND, D3DBLEND_DESTCOLOR},
      {D3DRS_DESTBLEND, D3DBLEND_ZERO}, {D3DRS_ZENABLE, D3DZB_TRUE},
      {D3DRS_ZWRITEENABLE, TRUE},       {D3DRS_CULLMODE, D3DCULL_CW},
      {D3DRS_ALPHATESTENABLE, TRUE},    {D3DRS_FOGENABLE, TRUE},
      {D3DRS_BLENDOP, D3DBLENDOP_MAX},
  };
  const std::pair<D3DTEXTURESTAGESTATETYPE, DWORD> stageStates[] = {
      {D3DTSS_COLOROP, D3DTOP_ADD},        {D3DTSS_COLORARG1, D3DTA_TFACTOR},
      {D3DTSS_ALPHAOP, D3DTOP_SELECTARG2}, {D3DTSS_ALPHAARG2, D3DTA_TEXTURE},
      {D3DTSS_TEXCOORDINDEX, 1},
  };
  const std::pair<D3DSAMPLERSTATETYPE, DWORD> samplerStates[] = {{D3DSAMP_MINFILTER, D3DTEXF_LINEAR},
                                                                 {D3DSAMP_MAGFILTER, D3DTEXF_LINEAR},
                                                                 {D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP}};
  for (const auto& [state, value] : renderStates) native().SetRenderState(state, value);
  for (const auto& [state, value] : stageStates) native().SetTextureStageState(0, state, value);
  for (const auto& [state, value] : samplerStates) native().SetSamplerState(0, state, value);
  native().SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
  native().SetTexture(0, nativeTexture);
  native().SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
  // The stream is bound with offset 16 and stride 16; both must still read back after the text is
  // drawn.
  native().SetStreamSource(0, nativeBuffer, 16, 16);

  ASSERT_GT(gfxtest::FindLit(Draw(u"Vivistra", {16, 16, 240, 120}, tf::kLeft)).count, 0u);

  for (const auto& [state, value] : renderStates) {
    DWORD now = 0;
    native().GetRenderState(state, &now);
    EXPECT_EQ(value, now) << "render state " << state;
  }
  for (const auto& [state, value] : stageStates) {
    DWORD now = 0;
    native().GetTextureStageState(0, state, &now);
    EXPECT_EQ(value, now) << "texture stage state " << state;
  }
  for (const auto& [state, value] : samplerStates) {
    DWORD now = 0;
    native().GetSamplerState(0, state, &now);
    EXPECT_EQ(value, now) << "sampler state " << state;
  }
  DWORD stage1 = 0;
  native().GetTextureStageState(1, D3DTSS_COLOROP, &stage1);
  EXPECT_EQ(static_cast<DWORD>(D3DTOP_MODULATE), stage1);
  gfx::d3d9::ComPtr<IDirect3DBaseTexture9> boundTexture;
  native().GetTexture(0, &boundTexture);
  EXPECT_EQ(static_cast<IDirect3DBaseTexture9*>(nativeTexture), boundTexture.Get());
  DWORD fvf = 0;
  native().GetFVF(&fvf);
  EXPECT_EQ(static_cast<DWORD>(D3DFVF_XYZ | D3DFVF_DIFFUSE), fvf);
  gfx::d3d9::ComPtr<IDirect3DVertexBuffer9> stream;
  UINT offset = 0, stride = 0;
  native().GetStreamSource(0, &stream, &offset, &stride);
  EXPECT_EQ(nativeBuffer, stream.Get());
  EXPECT_EQ(16u, offset);
  EXPECT_EQ(16u, stride);

  // Back to the device's defaults for the other tests.
  boundTexture.Reset();
  stream.Reset();
  native().SetTexture(0, nullptr);
  native().SetStreamSource(0, nullptr, 0, 0);
  ASSERT_TRUE(device().Reset());
}

TEST_F(FontPixel, DrawsAgainAfterTheDeviceIsReset) {
  const TextRect rect{16, 16, 240, 120};
  const LitArea before = gfxtest::FindLit(Draw(u"Vivistra", rect, tf::kCenter));
  ASSERT_GT(before.count, 0u);
  // The live resource count before the reset is kept, so the check after drawing shows the font
  // recreated exactly what it gave up.
  const std::size_t live = device().LiveResourceCount();

  font().OnLostDevice();
  // A Direct3D 9 Reset fails while any default-pool resource is alive, so it succeeding shows that
  // OnLostDevice released all of the font's.
  ASSERT_TRUE(device().Reset()) << "the font kept a default-pool resource";
  font().OnResetDevice();
  EXPECT_EQ(gfx::CooperativeLevel::Ok, device().TestCooperativeLevel());

  const LitArea after = gfxtest::FindLit(Draw(u"Vivistra", rect, tf::kCenter));
  // The same pixel count and bounds show the recreated resources draw the text exactly as before.
  EXPECT_EQ(before.count, after.count);
  EXPECT_EQ(before.left, after.left);
  EXPECT_EQ(before.right, after.right);
  EXPECT_EQ(before.top, after.top);
  EXPECT_EQ(before.bottom, after.bottom);
  EXPECT_EQ(live, device().LiveResourceCount());
}

TEST_F(FontPixel, DrawsNothingWhereThereIsNothingToDraw) {
  struct Case {
    const char* name;
    std::u16string text;
    TextRect rect;
  };
  // The cases are: empty text; a rectangle wholly outside the 256 by 256 target; one with left
  // greater than right; and one 4,000,000,000 pixels wide, more than a 32-bit int can hold.
  const Case cases[] = {
      {"empty text", u"", {16, 16, 240, 120}},
      {"a rectangle off the target", u"Vivistra", {300, 300, 500, 400}},
      {"a rectangle turned inside out", u"Vivistra", {240, 120, 16, 16}},
      {"a rectangle too large to render", u"Vivistra", {-2000000000, 0, 2000000000, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // drawn starts at -1, so reading 0 afterwards proves DrawString itself returned 0.
    int drawn = -1;
    EXPECT_EQ(0u, gfxtest::FindLit(Draw(c.text, c.rect, tf::kLeft, 0xFFFFFFFF, &drawn)).count);
    EXPECT_EQ(0, drawn);
  }
}

}  // namespace
