// Fonts on the Direct3D 9 device: text drawn with GDI into a 32-bit bitmap, uploaded to a
// texture and drawn as a quad.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "gfx/Font.h"
#include "gfx/Texture.h"
#include "gfx/d3d9/GdiObjects.h"

namespace gfx::d3d9 {

class D3D9Device;

// The height is given to CreateFontW as it is: a positive height is the cell height in
// pixels, a negative one the character height (the cell without its internal leading).
// The device must outlive the font.
//
// Each DrawString renders the text white on black with grayscale antialiasing, turns the
// coverage into alpha, and draws it over the render target tinted by the colour (all four
// channels are written, so text drawn into a transparent target leaves its alpha there). The last
// rendering is kept: drawing the same text in a rectangle of the same size with the same
// format again costs no GDI work and no upload, so text drawn every frame is cheap.
class GdiFont final : public Font {
 public:
  // Null when GDI cannot make the font or a device context for it.
  static std::shared_ptr<GdiFont> Create(D3D9Device& device, const FontDesc& desc);

  int DrawString(std::u16string_view text, const TextRect& rect, std::uint32_t format, Color color) override;
  // The texture is in the managed pool and survives a reset; nothing has to be released.
  void OnLostDevice() override {}
  void OnResetDevice() override {}

  // How many times text was rendered with GDI and uploaded (to see the cache at work).
  std::uint32_t renderCount() const { return renderCount_; }

 private:
  // Where the text lies relative to the rectangle's top left corner, and its height.
  struct Layout {
    RECT box{};
    int height = 0;
  };

  GdiFont(D3D9Device& device, UniqueFont font, UniqueMemoryDc dc, bool separateAlphaBlend);

  Layout Measure(std::u16string_view text, int width, int height, std::uint32_t format);
  bool Render(std::u16string_view text, int width, std::uint32_t format, const RECT& area);
  bool EnsureBitmap(int width, int height);
  bool EnsureTexture(std::uint32_t width, std::uint32_t height);
  void DrawQuad(const RECT& screen, Color color);

  D3D9Device& device_;
  UniqueFont font_;
  UniqueMemoryDc dc_;
  bool separateAlphaBlend_;

  UniqueBitmap bitmap_;
  std::uint32_t* bitmapBits_ = nullptr;  // top-down rows of bitmapWidth_ pixels
  int bitmapWidth_ = 0, bitmapHeight_ = 0;
  TexturePtr texture_;

  // What was measured last and what the texture holds.
  std::u16string text_;
  int width_ = -1, height_ = -1;
  std::uint32_t format_ = 0;
  Layout layout_;
  RECT rendered_{};  // the part of the layout in the texture, relative to the rectangle
  bool textureValid_ = false;
  std::uint32_t renderCount_ = 0;
};

// Null when the font cannot be made.
std::shared_ptr<Font> CreateGdiFont(D3D9Device& device, const FontDesc& desc);

}  // namespace gfx::d3d9
