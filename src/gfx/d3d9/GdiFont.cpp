// Fonts on the Direct3D 9 device: GDI renders the text into a DIB section, its coverage
// becomes the alpha of a managed texture, and a pre-transformed quad blends it over the target.
#include "gfx/d3d9/GdiFont.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "gfx/d3d9/D3D9Device.h"
#include "gfx/d3d9/D3D9Resources.h"

namespace gfx::d3d9 {
namespace {

// The DrawText flags honoured; others (DT_CALCRECT, DT_MODIFYSTRING, which would write into
// the caller's text, and the like) are dropped.
constexpr std::uint32_t kVertical = text_format::kVCenter | text_format::kBottom;
constexpr std::uint32_t kHonoured = text_format::kCenter | text_format::kRight | kVertical |
                                    text_format::kWordBreak | text_format::kSingleLine |
                                    text_format::kNoClip | DT_EXPANDTABS | DT_NOPREFIX;

// Larger rectangles are refused rather than risk overflowing the arithmetic below.
constexpr std::int64_t kMaxExtent = 1 << 20;

// Room around a text drawn without clipping for what its measured box leaves out (the
// overhang of italic letters).
int Overhang(int textHeight) {
  // Only the left and right sides of the unclipped area get this room. For example, a text 20
  // pixels high gets 20 / 2 + 2 = 12 extra pixels on each side.
  return textHeight / 2 + 2;
}

// Gives the smallest power of two that is not below the value. Both 0 and 1 give 1, and 300 gives
// 512.
std::uint32_t PowerOfTwoAtLeast(std::uint32_t value) {
  std::uint32_t result = 1;
  while (result < value) result <<= 1;
  return result;
}

// Any overlap that is empty becomes the all-zero rectangle, so callers test the result with
// IsEmpty rather than comparing its edges.
RECT Intersect(const RECT& a, const RECT& b) {
  RECT result{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
  if (result.right <= result.left || result.bottom <= result.top) return {};
  return result;
}

bool IsEmpty(const RECT& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

// Moves a rectangle given relative to the text rectangle into render-target coordinates.
RECT Offset(const RECT& r, LONG dx, LONG dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// The field order must match kTextFvf: a pre-transformed position with rhw, then the diffuse
// colour, then one pair of texture coordinates.
struct TextVertex {
  float x, y, z, rhw;
  D3DCOLOR color;
  float u, v;
};
constexpr DWORD kTextFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Every state the text quad sets, captured when made and put back when destroyed, so that the
// caller's drawing continues as if no text had been drawn.
class SavedDrawingStates {
 public:
  // The three lists below must name every state that DrawQuad sets. A state set there but missing
  // here would stay changed for the caller's later drawing.
  explicit SavedDrawingStates(IDirect3DDevice9& device) : device_(device) {
    for (std::size_t i = 0; i < kRenderStates.size(); ++i)
      device_.GetRenderState(kRenderStates[i], &render_[i]);
    for (std::size_t i = 0; i < kStage0States.size(); ++i) {
      device_.GetTextureStageState(0, kStage0States[i], &stage0_[i]);
    }
    // DrawQuad touches only these two states of stage 1, so no others are saved.
    device_.GetTextureStageState(1, D3DTSS_COLOROP, &stage1Color_);
    device_.GetTextureStageState(1, D3DTSS_ALPHAOP, &stage1Alpha_);
    for (std::size_t i = 0; i < kSamplerStates.size(); ++i) {
      device_.GetSamplerState(0, kSamplerStates[i], &sampler_[i]);
    }
    // The ComPtr members receive references. The texture, shaders, declaration and vertex buffer
    // therefore stay alive until the destructor has set them back.
    device_.GetTexture(0, &texture_);
    device_.GetVertexShader(&vertexShader_);
    device_.GetPixelShader(&pixelShader_);
    device_.GetFVF(&fvf_);
    device_.GetVertexDeclaration(&declaration_);
    // DrawPrimitiveUP leaves stream 0 unset, so the caller's vertex buffer, offset and stride are
    // put back afterwards.
    device_.GetStreamSource(0, &stream_, &streamOffset_, &streamStride_);
  }

  ~SavedDrawingStates() {
    for (std::size_t i = 0; i < kRenderStates.size(); ++i)
      device_.SetRenderState(kRenderStates[i], render_[i]);
    for (std::size_t i = 0; i < kStage0States.size(); ++i) {
      device_.SetTextureStageState(0, kStage0States[i], stage0_[i]);
    }
    device_.SetTextureStageState(1, D3DTSS_COLOROP, stage1Color_);
    device_.SetTextureStageState(1, D3DTSS_ALPHAOP, stage1Alpha_);
    for (std::size_t i = 0; i < kSamplerStates.size(); ++i) {
      device_.SetSamplerState(0, kSamplerStates[i], sampler_[i]);
    }
    device_.SetTexture(0, texture_.Get());
    device_.SetVertexShader(vertexShader_.Get());
    device_.SetPixelShader(pixelShader_.Get());
    // A declaration made from an FVF is restored through the FVF; an explicit one as itself.
    if (fvf_ != 0) {
      device_.SetFVF(fvf_);
    } else {
      device_.SetVertexDeclaration(declaration_.Get());
    }
    device_.SetStreamSource(0, stream_.Get(), streamOffset_, streamStride_);
  }

  SavedDrawingStates(const SavedDrawingStates&) = delete;
  SavedDrawingStates& operator=(const SavedDrawingStates&) = delete;

 private:
  static constexpr std::array kRenderStates = {D3DRS_ALPHABLENDENABLE,
                                               D3DRS_SRCBLEND,
                                               D3DRS_DESTBLEND,
                                               D3DRS_BLENDOP,
                                               D3DRS_SEPARATEALPHABLENDENABLE,
                                               D3DRS_SRCBLENDALPHA,
                                               D3DRS_DESTBLENDALPHA,
                                               D3DRS_BLENDOPALPHA,
                                               D3DRS_COLORWRITEENABLE,
                                               D3DRS_ALPHATESTENABLE,
                                               D3DRS_ZENABLE,
                                               D3DRS_ZWRITEENABLE,
                                               D3DRS_CULLMODE,
                                               D3DRS_FILLMODE,
                                               D3DRS_FOGENABLE,
                                               D3DRS_STENCILENABLE,
                                               D3DRS_SRGBWRITEENABLE};
  static constexpr std::array kStage0States = {
      D3DTSS_COLOROP,   D3DTSS_COLORARG1, D3DTSS_COLORARG2,     D3DTSS_ALPHAOP,
      D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2, D3DTSS_TEXCOORDINDEX, D3DTSS_TEXTURETRANSFORMFLAGS};
  static constexpr std::array kSamplerStates = {D3DSAMP_MINFILTER, D3DSAMP_MAGFILTER, D3DSAMP_MIPFILTER,
                                                D3DSAMP_ADDRESSU,  D3DSAMP_ADDRESSV,  D3DSAMP_SRGBTEXTURE};

  IDirect3DDevice9& device_;
  std::array<DWORD, kRenderStates.size()> render_{};
  std::array<DWORD, kStage0States.size()> stage0_{};
  DWORD stage1Color_ = D3DTOP_DISABLE, stage1Alpha_ = D3DTOP_DISABLE;
  std::array<DWORD, kSamplerStates.size()> sampler_{};
  ComPtr<IDirect3DBaseTexture9> texture_;
  ComPtr<IDirect3DVertexShader9> vertexShader_;
  ComPtr<IDirect3DPixelShader9> pixelShader_;
  DWORD fvf_ = 0;
  ComPtr<IDirect3DVertexDeclaration9> declaration_;
  ComPtr<IDirect3DVertexBuffer9> stream_;
  UINT streamOffset_ = 0, streamStride_ = 0;
};

}  // namespace

// Copies the face name into a zero-filled buffer and caps the weight at 1000, so 1200 becomes
// 1000. Separate alpha blending is used only when the device reports the capability; without a
// native device it is off.
std::shared_ptr<GdiFont> GdiFont::Create(D3D9Device& device, const FontDesc& desc) {
  // LOGFONT holds at most 31 characters of a face name; a longer one is cut there.
  std::array<wchar_t, LF_FACESIZE> face{};
  const std::size_t faceLength = std::min(desc.face.size(), face.size() - 1);
  std::copy_n(desc.face.begin(), faceLength, face.begin());
  const int weight = static_cast<int>(std::min<std::uint32_t>(desc.weight, 1000));

  // A width of 0 lets GDI pick the width that matches the height. ANTIALIASED_QUALITY asks for the
  // grayscale edges that Render turns into alpha.
  UniqueFont font(CreateFontW(desc.height, 0, 0, 0, weight, desc.italic, FALSE, FALSE, DEFAULT_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                              DEFAULT_PITCH | FF_DONTCARE, face.data()));
  if (!font) return nullptr;
  // The memory DC is compatible with the screen. It is shared by Measure and Render, and each
  // selects its objects into it only for its own scope.
  UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  if (!dc) return nullptr;
  D3DCAPS9 caps{};
  const bool separateAlphaBlend = device.native() && SUCCEEDED(device.native()->GetDeviceCaps(&caps)) &&
                                  (caps.PrimitiveMiscCaps & D3DPMISCCAPS_SEPARATEALPHABLEND) != 0;
  return std::shared_ptr<GdiFont>(new GdiFont(device, std::move(font), std::move(dc), separateAlphaBlend));
}

GdiFont::GdiFont(D3D9Device& device, UniqueFont font, UniqueMemoryDc dc, bool separateAlphaBlend)
    : device_(device), font_(std::move(font)), dc_(std::move(dc)), separateAlphaBlend_(separateAlphaBlend) {}

// Returns the height of the laid-out text, or 0 when nothing was drawn. Layout is kept per text,
// format and rectangle size. The GDI rendering is kept per visible area, so moving the rectangle
// or changing the colour reuses both.
int GdiFont::DrawString(std::u16string_view text, const TextRect& rect, std::uint32_t format, Color color) {
  // The 64-bit difference cannot overflow even for extreme edges, such as a right edge of INT_MAX
  // with a left edge of -1.
  const std::int64_t width = std::int64_t{rect.right} - rect.left;
  const std::int64_t height = std::int64_t{rect.bottom} - rect.top;
  // The int limit on the length exists because DrawTextW takes its character count as an int.
  if (text.empty() || width < 0 || height < 0 || width > kMaxExtent || height > kMaxExtent ||
      text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return 0;
  }
  IDirect3DDevice9* native = device_.native();
  D3DVIEWPORT9 viewport{};
  if (!native || FAILED(native->GetViewport(&viewport))) return 0;
  // Masking happens before the cache comparison below, so flags that are dropped anyway never
  // cause a new measurement.
  format &= kHonoured;

  const bool sameText = text == text_ && format == format_ && width == width_ && height == height_;
  if (!sameText) {
    layout_ = Measure(text, static_cast<int>(width), static_cast<int>(height), format);
    text_.assign(text);
    format_ = format;
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    // A changed layout makes the texture stale, even if the visible area happens to come out the
    // same.
    textureValid_ = false;
  }
  // A height of 0 is also what Measure returns when selecting the font or measuring fails.
  if (layout_.height <= 0) return 0;

  // Only what can show is rendered: the rectangle (or, unclipped, the text wherever it lies)
  // within the viewport, in coordinates relative to the rectangle.
  RECT area{0, 0, width_, height_};
  // An unclipped text may lie outside its rectangle. For example, with a width of 100, a measured
  // box from -20 to 130 and a text height of 20, the area runs from -32 to 142.
  if (format & text_format::kNoClip) {
    const int overhang = Overhang(layout_.height);
    area = {std::min(area.left, layout_.box.left - overhang), std::min(area.top, layout_.box.top),
            std::max(area.right, layout_.box.right + overhang), std::max(area.bottom, layout_.box.bottom)};
  }
  // Far-off rectangles would overflow LONG here; any bound beyond the rectangle's size clips alike.
  const auto relative = [](std::int64_t value) {
    return static_cast<LONG>(std::clamp<std::int64_t>(value, -4 * kMaxExtent, 4 * kMaxExtent));
  };
  // The viewport is taken relative to the rectangle. With a viewport of 0,0,800,600 and a
  // rectangle at left 700, top 10, visible is {-700,-10,100,590}. An area of {0,0,200,30} is then
  // cut to {0,0,100,30}.
  const RECT visible{relative(std::int64_t{viewport.X} - rect.left),
                     relative(std::int64_t{viewport.Y} - rect.top),
                     relative(std::int64_t{viewport.X} + viewport.Width - rect.left),
                     relative(std::int64_t{viewport.Y} + viewport.Height - rect.top)};
  area = Intersect(area, visible);
  if (IsEmpty(area)) return 0;

  // A rectangle sliding partly off the viewport changes the area and so forces a new rendering,
  // even when the text is the same.
  if (!textureValid_ || !EqualRect(&area, &rendered_)) {
    // rendered_ is recorded even when rendering fails; textureValid_ stays false, so the next call
    // tries again.
    textureValid_ = Render(text, width_, format, area);
    rendered_ = area;
  }
  if (!textureValid_) return 0;
  // The texture holds the area relative to the rectangle, so the quad is moved back by the
  // rectangle's top left corner.
  DrawQuad(Offset(area, rect.left, rect.top), color);
  return layout_.height;
}

GdiFont::Layout GdiFont::Measure(std::u16string_view text, int width, int height, std::uint32_t format) {
  ScopedSelection selectFont(dc_.get(), font_.get());
  if (!selectFont) return {};
  // GDI places lines vertically only for single lines; the box is placed here instead, so
  // that centred and bottom text works for word-wrapped text as well.
  RECT measured{0, 0, width, height};
  // The cast relies on char16_t and wchar_t having the same size and encoding, as they do on
  // Windows.
  const auto* chars = reinterpret_cast<const wchar_t*>(text.data());
  const int textHeight = DrawTextW(dc_.get(), chars, static_cast<int>(text.size()), &measured,
                                   (format & ~kVertical) | DT_CALCRECT);
  if (textHeight <= 0) return {};
  const int textWidth = measured.right - measured.left;

  Layout layout;
  layout.height = textHeight;
  // DT_CALCRECT keeps the given width, so the box is placed here. For example, a width of 100 and
  // a text width of 40 give a left edge of 60 when right-aligned and 30 when centred. The edge
  // goes negative when the text is wider than the rectangle.
  if (format & text_format::kRight) {
    layout.box.left = width - textWidth;
  } else if (format & text_format::kCenter) {
    layout.box.left = (width - textWidth) / 2;
  }
  // For a height of 50 and a text height of 20, the top is 30 when bottom-aligned and 15 when
  // centred.
  if (format & text_format::kBottom) {
    layout.box.top = height - textHeight;
  } else if (format & text_format::kVCenter) {
    layout.box.top = (height - textHeight) / 2;
  }
  layout.box.right = layout.box.left + textWidth;
  layout.box.bottom = layout.box.top + textHeight;
  return layout;
}

// Clears the used corner of the DIB and draws the text into it in white. Each pixel's coverage
// then becomes the alpha of a white texel in the texture. Bitmap pixel (0,0) corresponds to the
// area's top left corner.
bool GdiFont::Render(std::u16string_view text, int width, std::uint32_t format, const RECT& area) {
  const int areaWidth = area.right - area.left;
  const int areaHeight = area.bottom - area.top;
  if (!EnsureBitmap(areaWidth, areaHeight) ||
      !EnsureTexture(static_cast<std::uint32_t>(areaWidth), static_cast<std::uint32_t>(areaHeight))) {
    return false;
  }
  // The count grows for each rendering attempt that got its bitmap and texture, including one that
  // fails after this point.
  ++renderCount_;
  // GDI may still have batched work on the DIB. Flushing makes it finish before the CPU writes the
  // bits.
  GdiFlush();
  // Only the area's part of each row is cleared. The bitmap may be larger from an earlier text,
  // and rows are bitmapWidth_ pixels apart.
  for (int y = 0; y < areaHeight; ++y) {
    std::memset(bitmapBits_ + static_cast<std::size_t>(y) * bitmapWidth_, 0,
                sizeof(std::uint32_t) * areaWidth);
  }
  {
    ScopedSelection selectBitmap(dc_.get(), bitmap_.get());
    ScopedSelection selectFont(dc_.get(), font_.get());
    if (!selectBitmap || !selectFont) return false;
    // White text with a transparent background over zeroed bits leaves each pixel's brightness
    // equal to its coverage.
    SetTextColor(dc_.get(), RGB(255, 255, 255));
    SetBkMode(dc_.get(), TRANSPARENT);
    // The bitmap's edges do the clipping; GDI lays the lines out across the rectangle's width
    // and from the top of the measured box.
    RECT target{-area.left, layout_.box.top - area.top, width - area.left, layout_.box.bottom - area.top};
    const auto* chars = reinterpret_cast<const wchar_t*>(text.data());
    // DT_NOCLIP keeps GDI from cutting the text to target; parts outside the bitmap are simply not
    // stored.
    DrawTextW(dc_.get(), chars, static_cast<int>(text.size()), &target, (format & ~kVertical) | DT_NOCLIP);
    // The bits are read by the CPU next, so GDI's drawing must be complete first.
    GdiFlush();
  }

  TextureLock lock(*texture_, 0);
  if (!lock) return false;
  for (int y = 0; y < areaHeight; ++y) {
    const std::uint32_t* from = bitmapBits_ + static_cast<std::size_t>(y) * bitmapWidth_;
    // The locked pitch is in bytes and may exceed four times the width, so each row is addressed
    // through it.
    auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::byte*>(lock.rect().bits) +
                                                static_cast<std::size_t>(y) * lock.rect().pitch);
    for (int x = 0; x < areaWidth; ++x) {
      // White on black: any channel is the coverage; the brightest one also copes with
      // subpixel rendering, should the system force it.
      const std::uint32_t p = from[x];
      const std::uint32_t coverage = std::max({p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF});
      // The colour channels stay white because DrawQuad takes the colour from the vertex; only the
      // alpha carries the text.
      to[x] = (coverage << 24) | 0x00FFFFFF;
    }
  }
  return true;
}

// Each dimension grows on its own and never shrinks. For example, a 200x20 bitmap asked for 100x40
// becomes 200x40.
bool GdiFont::EnsureBitmap(int width, int height) {
  if (bitmap_ && width <= bitmapWidth_ && height <= bitmapHeight_) return true;
  const int newWidth = std::max(width, bitmapWidth_);
  const int newHeight = std::max(height, bitmapHeight_);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = newWidth;
  info.bmiHeader.biHeight = -newHeight;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  // On failure the previous bitmap and its bits stay in place.
  UniqueBitmap bitmap(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits) return false;
  bitmap_ = std::move(bitmap);
  bitmapBits_ = static_cast<std::uint32_t*>(bits);
  bitmapWidth_ = newWidth;
  bitmapHeight_ = newHeight;
  return true;
}

bool GdiFont::EnsureTexture(std::uint32_t width, std::uint32_t height) {
  // Sizes are powers of two, which every Direct3D 9 device takes, and grow only, so the
  // texture is made again only for a larger text.
  const std::uint32_t wantedWidth = PowerOfTwoAtLeast(width);
  // For example, an area of 130x20 wants a 256x32 texture.
  const std::uint32_t wantedHeight = PowerOfTwoAtLeast(height);
  if (texture_) {
    const TextureDesc desc = texture_->Desc();
    if (desc.width >= wantedWidth && desc.height >= wantedHeight) return true;
  }
  // Keeping the larger of the old and the wanted size per dimension means a wide text and then a
  // tall text end in one texture that fits both.
  const std::uint32_t newWidth = std::max(wantedWidth, texture_ ? texture_->Desc().width : 0);
  const std::uint32_t newHeight = std::max(wantedHeight, texture_ ? texture_->Desc().height : 0);
  const DeviceCaps caps = device_.Caps();
  // A reported limit of 0 is taken as no limit.
  if ((caps.maxTextureWidth && newWidth > caps.maxTextureWidth) ||
      (caps.maxTextureHeight && newHeight > caps.maxTextureHeight)) {
    return false;
  }
  // There is one level and the managed pool, which is why OnLostDevice and OnResetDevice have
  // nothing to do.
  texture_ = device_.CreateTexture({newWidth, newHeight, 1, {}, Format::A8R8G8B8, Pool::Managed});
  return texture_ != nullptr;
}

// The texture's top left corner holds the area, so u and v give the used fraction. For example,
// 100 pixels of a 128-texel texture give u = 0.78125.
void GdiFont::DrawQuad(const RECT& screen, Color color) {
  IDirect3DDevice9& device = *device_.native();
  auto* texture = dynamic_cast<D3D9Texture*>(texture_.get());
  if (!texture) return;
  const TextureDesc desc = texture_->Desc();
  const float u = static_cast<float>(screen.right - screen.left) / static_cast<float>(desc.width);
  const float v = static_cast<float>(screen.bottom - screen.top) / static_cast<float>(desc.height);
  // Half a pixel back puts each texel exactly on its pixel.
  const float left = static_cast<float>(screen.left) - 0.5f, top = static_cast<float>(screen.top) - 0.5f;
  const float right = static_cast<float>(screen.right) - 0.5f,
              bottom = static_cast<float>(screen.bottom) - 0.5f;
  // In triangle-strip order, top left, top right, bottom left, bottom right make two triangles
  // covering the rectangle.
  const std::array<TextVertex, 4> quad = {{{left, top, 0, 1, color, 0, 0},
                                           {right, top, 0, 1, color, u, 0},
                                           {left, bottom, 0, 1, color, 0, v},
                                           {right, bottom, 0, 1, color, u, v}}};

  // The caller's states come back when saved goes out of scope, right after the draw.
  SavedDrawingStates saved(device);
  device.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  device.SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
  // Into a target of its own (cleared to transparent) the text leaves its alpha as well, so
  // that the target can be drawn over something else later: alpha = a + target alpha x (1 - a).
  device.SetRenderState(D3DRS_COLORWRITEENABLE, D3DCOLORWRITEENABLE_RED | D3DCOLORWRITEENABLE_GREEN |
                                                    D3DCOLORWRITEENABLE_BLUE | D3DCOLORWRITEENABLE_ALPHA);
  // Without separate alpha blending, the alpha channel blends like the colour channels: alpha = a
  // x a + target alpha x (1 - a).
  device.SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, separateAlphaBlend_);
  device.SetRenderState(D3DRS_SRCBLENDALPHA, D3DBLEND_ONE);
  device.SetRenderState(D3DRS_DESTBLENDALPHA, D3DBLEND_INVSRCALPHA);
  device.SetRenderState(D3DRS_BLENDOPALPHA, D3DBLENDOP_ADD);
  device.SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
  device.SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  device.SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  device.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device.SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
  device.SetRenderState(D3DRS_FOGENABLE, FALSE);
  device.SetRenderState(D3DRS_STENCILENABLE, FALSE);
  device.SetRenderState(D3DRS_SRGBWRITEENABLE, FALSE);
  // Colour from the vertex; alpha = coverage x the colour's alpha.
  device.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  device.SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device.SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  device.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  device.SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  device.SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
  device.SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
  device.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  device.SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  // Point filtering with texels placed one-to-one on pixels copies the coverage unchanged.
  device.SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
  device.SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  device.SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
  // Clamping keeps the edge of the used corner from picking up texels across the texture's wrap.
  device.SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
  device.SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
  device.SetSamplerState(0, D3DSAMP_SRGBTEXTURE, FALSE);
  device.SetTexture(0, texture->native());
  // With no shaders set, the fixed-function pipeline reads kTextFvf and the stage states set
  // above.
  device.SetVertexShader(nullptr);
  device.SetPixelShader(nullptr);
  device.SetFVF(kTextFvf);
  device.DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad.data(), sizeof(TextVertex));
}

// Returns null under the same conditions as GdiFont::Create.
std::shared_ptr<Font> CreateGdiFont(D3D9Device& device, const FontDesc& desc) {
  return GdiFont::Create(device, desc);
}

}  // namespace gfx::d3d9
