// The falling code at run time: the rain grid, the glyph batch and drawing it over the picture.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "gfx/ScreenQuad.h"
#include "layers/DS_MatrixCodeLight.h"
#include "resources/DS_DocResManager.h"
#include "resources/RenderContext.h"
#include "resources/TextureCopies.h"
#include "resources/TextureLoader.h"

namespace {

using gfx::RenderState;
using gfx::TextureOp;
using gfx::TextureStageState;
using resources::TheRenderContext;
using Vertex = gfx::ScreenQuad::Vertex;

// 0x00BBGGRR with an alpha as 0xAARRGGBB.
gfx::Color Argb(std::uint32_t bgr, std::uint32_t alpha) {
  // Swaps red and blue and puts the alpha on top. For example, bgr 0x00332211 with alpha 0x80
  // gives 0x80112233.
  return (alpha & 0xFFu) << 24 | (bgr & 0xFFu) << 16 | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

}  // namespace

void DS_MatrixCodeLight::OnDeviceCreated() {
  DS_2D_Light::OnDeviceCreated();
  // The grid and luminance are rebuilt below from the picture size and device.
  Resize(1, 1);
  glyphs_.reset();
  glyphCount_ = 0;
  DS_DocResManager* manager = DS_DocResManager::Current();
  resources::TextureLoader* loader = resources::TextureLoader::Current();
  if (manager && loader) {
    resources::TextureInfo glyphs = loader->FirstFrame(manager->GetTexture(glyphLink));
    // Without a glyph strip there are no glyphs to rain.
    if (glyphs.texture && glyphs.width > 0 && glyphs.height > 0) {
      glyphs_ = std::move(glyphs.texture);
      // The number of glyphs is the strip's height / width + 2, capped at kMostGlyphs. For
      // example, a strip 16 wide and 160 tall gives 12.
      glyphCount_ = std::min<std::uint32_t>(static_cast<std::uint32_t>(glyphs.height / glyphs.width) + 2,
                                            layers::MatrixGrid::kMostGlyphs);
    }
  }
  Rebuild();
  MakeLuminance();
}

// Without glyphs, the grid stays null and there are no chunks, so DrawBackground draws only the
// background.
void DS_MatrixCodeLight::Rebuild() {
  grid_.reset();
  chunks_.clear();
  capacity_ = 0;
  emitted_ = 0;
  if (glyphCount_ == 0) return;
  const layers::RainSettings settings{.cellSize = cellSize.Value(),
                                      .speed = speed.Value(),
                                      .sparkleCount = sparkleCount.Value(),
                                      .flicker = flicker.Value(),
                                      .spawnMode = spawnMode.Value(),
                                      .glyphCount = glyphCount_};
  grid_ = std::make_unique<layers::MatrixGrid>(settings, static_cast<std::uint32_t>(GetPictureWidth()),
                                               static_cast<std::uint32_t>(GetPictureHeight()));
  const std::uint64_t cells = static_cast<std::uint64_t>(grid_->Columns()) * grid_->Rows();
  // The capacity is capped at kMostQuads. For example, 400 × 400 cells give 131072, which is eight
  // full chunks of 16383 plus one of 8.
  capacity_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(cells, kMostQuads));
  gfx::Device* d = device();
  // Without a device, the capacity stays set but no chunks exist, so Emit writes nothing.
  if (!d) return;
  for (std::uint32_t first = 0; first < capacity_; first += kChunkQuads) {
    const std::uint32_t quads = std::min(kChunkQuads, capacity_ - first);
    Chunk chunk;
    chunk.vertices = d->CreateVertexBuffer({.size = quads * 4 * static_cast<std::uint32_t>(sizeof(Vertex)),
                                            .usage = gfx::UsageBit::WriteOnly,
                                            .fvf = gfx::ScreenQuad::kFvf,
                                            .pool = gfx::Pool::Managed});
    // Six 16-bit indices per quad. The largest index, 4 × 16383 − 1 = 65531, fits in 16 bits.
    chunk.indices = d->CreateIndexBuffer(
        {.size = quads * 6 * 2, .usage = gfx::UsageBit::WriteOnly, .format = gfx::Format::Index16});
    if (chunk.indices) {
      gfx::BufferLock<gfx::IndexBuffer> lock(*chunk.indices);
      if (lock) {
        auto* indices = static_cast<std::uint16_t*>(lock.data());
        for (std::uint32_t q = 0; q < quads; ++q) {
          const auto v = static_cast<std::uint16_t>(4 * q);
          // Quad q's vertices 4q to 4q+3 form the triangles (0,1,2) and (2,1,3).
          const std::uint16_t six[6] = {v,
                                        static_cast<std::uint16_t>(v + 1),
                                        static_cast<std::uint16_t>(v + 2),
                                        static_cast<std::uint16_t>(v + 2),
                                        static_cast<std::uint16_t>(v + 1),
                                        static_cast<std::uint16_t>(v + 3)};
          std::memcpy(indices + 6 * q, six, sizeof(six));
        }
      }
    }
    // The chunk is kept even when a buffer failed. DrawBackground skips chunks without buffers.
    chunks_.push_back(std::move(chunk));
  }
}

void DS_MatrixCodeLight::MakeLuminance() {
  luminance_.clear();
  gfx::Device* d = device();
  // Only the black-background mode uses luminance. An empty luminance_ leaves every glyph at plain
  // opacity.
  if (backgroundMode.Value() != 1 || !d) return;
  const gfx::TexturePtr copy = resources::CopyTexture(*d, kLuminanceSize, kLuminanceSize,
                                                      GetPictureQuad().texture.get(), gfx::Format::A8R8G8B8);
  if (!copy) return;  // without a picture every glyph shows at full strength
  gfx::TextureLock lock(*copy, 0, gfx::LockBit::ReadOnly);
  if (!lock) return;
  luminance_.resize(kLuminanceSize * kLuminanceSize);
  for (std::uint32_t y = 0; y < kLuminanceSize; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(lock.rect().bits) + y * lock.rect().pitch;
    for (std::uint32_t x = 0; x < kLuminanceSize; ++x) {
      const std::uint8_t* p = row + 4 * x;  // B, G, R, A
      // Standard luma weights on the 256 × 256 copy give a value from 0 to 1 per texel.
      luminance_[y * kLuminanceSize + x] = (0.299f * p[2] + 0.587f * p[1] + 0.114f * p[0]) / 255.0f;
    }
  }
}

void DS_MatrixCodeLight::OnDeviceReset() {
  DS_2D_Light::OnDeviceReset();
  if (gfx::Device* d = device()) {
    // Stage 0 multiplies the glyph texture by each vertex's colour and alpha.
    d->SetTextureStageState(0, TextureStageState::ColorOp, TextureOp::Modulate);
    d->SetTextureStageState(0, TextureStageState::AlphaOp, TextureOp::Modulate);
  }
}

void DS_MatrixCodeLight::DrawTexturedColorQuad(const gfx::ScreenQuad& quad) {
  DS_2D_Light::DrawTexturedColorQuad(quad);
  // Alpha modulation is set again after the base draw, so later glyph draws still take their
  // vertex alpha.
  if (gfx::Device* d = device()) d->SetTextureStageState(0, TextureStageState::AlphaOp, TextureOp::Modulate);
}

void DS_MatrixCodeLight::PushTargetSize(const TargetSize& size, int mode) {
  DS_2D_Light::PushTargetSize(size, mode);
  const gfx::SurfaceDesc backBuffer = device() ? device()->BackBufferDesc() : gfx::SurfaceDesc{};
  // The pushed size as a share of the back buffer, used in Emit to scale the glyph half-sizes. For
  // example, 960 over 1920 gives 0.5. A zero back buffer gives 1.
  pushScaleX_ =
      backBuffer.width ? static_cast<float>(size.width) / static_cast<float>(backBuffer.width) : 1.0f;
  pushScaleY_ =
      backBuffer.height ? static_cast<float>(size.height) / static_cast<float>(backBuffer.height) : 1.0f;
}

void DS_MatrixCodeLight::PopTargetSize() {
  DS_2D_Light::PopTargetSize();
  pushScaleX_ = pushScaleY_ = 1.0f;
}

void DS_MatrixCodeLight::FrameMove(float seconds) {
  // The camera moves while the glyphs are emitted, so that both use the same frame's placement.
  time_ = seconds;
}

void DS_MatrixCodeLight::SetPicturePosition(int mode) {
  DS_2D_Light::SetPicturePosition(mode);
  // The grid depends on the picture's size, so it is rebuilt.
  Rebuild();
}

void DS_MatrixCodeLight::ReloadPicture() {
  DS_2D_Light::ReloadPicture();
  Rebuild();
  MakeLuminance();
}

// Needs grid_. DrawBackground calls it only when there is a grid.
std::uint32_t DS_MatrixCodeLight::Emit() {
  layers::MatrixGrid& grid = *grid_;
  const resources::RenderContext& context = TheRenderContext();
  const auto& rect = context.frame.rect;
  const float left = rect[1].x, top = rect[1].y;
  const float fittedWidth = rect[2].x - rect[0].x, fittedHeight = rect[0].y - rect[1].y;
  const auto w = static_cast<float>(GetPictureWidth()), h = static_cast<float>(GetPictureHeight());
  const auto c = static_cast<float>(grid.CellSize());
  // hx is half a cell in screen pixels. For example, a cell of 16 over an 800-wide picture fitted
  // to 1600 gives 16.
  const float hx = c * (fittedWidth / (2 * w)) * pushScaleX_;
  const float hy = c * (fittedHeight / (2 * h)) * pushScaleY_;

  float sx = 1, sy = 1, ox = 0, oy = 0;
  // Mode 3 takes the mode scale and offsets directly. Otherwise the offsets are divided by the
  // scale here and multiplied back when placing each glyph.
  if (context.mode == 3) {
    sx = context.modeScale(0, 0);
    sy = context.modeScale(1, 1);
    ox = context.offsetX;
    oy = context.offsetY;
  } else {
    const base::Matrix p = context.extra * context.camera * context.modeScale;
    sx = p(0, 0);
    sy = p(1, 1);
    ox = p(3, 0) / p(0, 0);
    oy = p(3, 1) / p(1, 1);
  }

  // Tells the grid whether last frame's batch was full.
  grid.MoveColumns(emitted_ >= capacity_);
  grid.Spawn();

  const float opacity = transparency.Derived();
  const auto n = static_cast<float>(grid.GlyphCount());
  const bool luminance = backgroundMode.Value() == 1 && !luminance_.empty();
  std::uint32_t emitted = 0;
  std::size_t chunk = 0;
  std::optional<gfx::BufferLock<gfx::VertexBuffer>> lock;
  Vertex* out = nullptr;
  for (Chunk& each : chunks_) each.quads = 0;
  for (std::uint32_t row = 0; row < grid.Rows(); ++row) {
    for (std::uint32_t column = 0; column < grid.Columns(); ++column) {
      const std::uint32_t cell = grid.At(column, row);
      const std::uint32_t glyph = layers::MatrixGrid::Glyph(cell);
      if (glyph != 0 && emitted < capacity_ && chunk < chunks_.size()) {
        // Moves to the next chunk when none is open or the current one is full. Resetting the
        // optional releases the previous lock first, and the last lock is released when the
        // function returns.
        if (!out || chunks_[chunk].quads == kChunkQuads) {
          if (out) ++chunk;
          lock.reset();
          out = nullptr;
          if (chunk < chunks_.size() && chunks_[chunk].vertices) {
            lock.emplace(*chunks_[chunk].vertices);
            out = static_cast<bool>(*lock) ? static_cast<Vertex*>(lock->data()) : nullptr;
          }
        }
        if (out) {
          const int state = layers::MatrixGrid::State(cell);
          // Heads and sparkles use the head colour at plain opacity. Other glyphs take the
          // luminance of the picture at the same relative place; for example, column 10 of 40
          // samples x = 64.
          const bool bright = state > 0 || (cell & layers::MatrixGrid::kSparkle) != 0;
          float alpha = opacity;
          if (luminance && !bright) {
            const auto lx = static_cast<std::uint32_t>(256.0f * column / grid.Columns());
            const auto ly = static_cast<std::uint32_t>(256.0f * row / grid.Rows());
            alpha = opacity * luminance_[std::min(ly, 255u) * kLuminanceSize + std::min(lx, 255u)];
          }
          auto a = static_cast<std::uint32_t>(std::max(0.0f, 255.0f * alpha));
          // Glyphs with a negative state are drawn at half alpha when no luminance applies.
          if (state < 0 && !luminance) a /= 2;
          const gfx::Color color = Argb(bright ? headColor.Value() : trailColor.Value(), a);
          // The cell centre is scaled about the fitted rectangle's top-left corner and then
          // offset.
          const float cx = left + hx + 2 * static_cast<float>(column) * hx;
          const float cy = top + hy + 2 * static_cast<float>(row) * hy;
          const float x = left + (cx - left) * sx + ox * sx * fittedWidth / w;
          const float y = top + (cy - top) * sy + oy * sy * fittedHeight / h;
          // Glyph g (from 1 upward) takes the strip's band from (g − 1)/n to g/n.
          const float v0 = static_cast<float>(glyph - 1) / n, v1 = static_cast<float>(glyph) / n;
          const auto corners = gfx::ScreenQuad::Rectangle(x - hx * sx, y - hy * sy, x + hx * sx, y + hy * sy,
                                                          color, 0, v0, 1, v1);
          std::memcpy(out + 4 * chunks_[chunk].quads, corners.data(), sizeof(corners));
          ++chunks_[chunk].quads;
          ++emitted;
        }
      }
      // Every cell is settled, including empty cells and those left out of the batch.
      grid.Settle(column, row);
    }
  }
  return emitted;
}

void DS_MatrixCodeLight::DrawBackground(int flags) {
  // The camera is moved here so that Emit and the background use the same frame's placement.
  camera.FrameMove(time_);
  if (grid_) emitted_ = Emit();
  const int mode = backgroundMode.Value();
  gfx::Device* d = device();
  // Mode 0 draws the picture, mode 1 clears to transparent black, and any other mode draws nothing
  // behind the glyphs.
  if (mode == 0) {
    DS_2D_Light::DrawBackground(flags);
  } else if (mode == 1 && d) {
    d->Clear(gfx::ClearBit::Target, 0x00000000, 1.0f, 0);
  }
  if (!d || !grid_) return;
  d->SetTextureStageState(0, TextureStageState::ColorOp, TextureOp::Modulate);
  d->SetRenderState(RenderState::AlphaBlendEnable, true);
  d->SetNoVertexShader();
  d->SetFvf(gfx::ScreenQuad::kFvf);
  d->SetTexture(0, glyphs_.get());
  for (const Chunk& chunk : chunks_) {
    if (chunk.quads == 0 || !chunk.vertices || !chunk.indices) continue;
    d->SetStreamSource(0, chunk.vertices.get(), 0, sizeof(Vertex));
    d->SetIndices(chunk.indices.get());
    // Each chunk draws 4 × quads vertices as 2 × quads triangles.
    d->DrawIndexedPrimitive(gfx::PrimitiveType::TriangleList, 0, 0, 4 * chunk.quads, 0, 2 * chunk.quads);
  }
  d->SetRenderState(RenderState::AlphaBlendEnable, false);
}
