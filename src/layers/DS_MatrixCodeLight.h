// The falling-code layer: columns of glyphs rain down over the picture (or over black, the glyph
// brightness then following the picture's luminance). The glyphs are one batch of
// pre-transformed textured quads drawn after the background and before the slide's objects.
#pragma once

#include <memory>
#include <vector>

#include "layers/DS_2D_Light.h"
#include "layers/MatrixGrid.h"
#include "parameters/MediaColor.h"
#include "parameters/UINTSclaleTo.h"

class DS_MatrixCodeLight : public DescribedClass<DS_MatrixCodeLight, DS_2D_Light> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_MatrixCodeLight";
  static constexpr std::int32_t kVersion = 2;
  // Quads per chunk (16-bit indices) and in all: a 1-pixel cell over a large picture would ask
  // for millions; a full batch makes the drops erase.
  static constexpr std::uint32_t kChunkQuads = 16383;
  static constexpr std::uint32_t kMostQuads = 131072;
  static constexpr std::uint32_t kLuminanceSize = 256;

  void Describe(FieldVisitor& fields) override;

  void PushTargetSize(const TargetSize& size, int mode) override;
  void PopTargetSize() override;
  void OnDeviceCreated() override;
  void OnDeviceReset() override;
  void DrawBackground(int flags) override;
  void FrameMove(float seconds) override;
  void SetPicturePosition(int mode) override;
  void DrawTexturedColorQuad(const gfx::ScreenQuad& quad) override;
  void ReloadPicture() override;

  // Null without a glyph texture.
  layers::MatrixGrid* Grid() { return grid_.get(); }
  std::uint32_t BatchCapacity() const { return capacity_; }
  std::uint32_t EmittedLastFrame() const { return emitted_; }
  const std::vector<float>& Luminance() const { return luminance_; }

  MediaParamT<unsigned int> cellSize{16};
  MediaParamT<unsigned int> speed{20};
  MediaParamT<unsigned int> sparkleCount{50};
  MediaParamT<int> flicker{0};
  MediaParamT<int> backgroundMode{0};
  MediaParamT<int> spawnMode{2};
  MediaColor trailColor{0};
  MediaColor headColor{0};
  UINTSclaleTo<float> transparency{0, -0.01f, 1.0f};
  DS_ImageFileLink glyphLink{u"common_res.dll", 40};

 private:
  struct Chunk {
    gfx::VertexBufferPtr vertices;
    gfx::IndexBufferPtr indices;
    std::uint32_t quads = 0;  // written this frame
  };

  void Rebuild();
  void MakeLuminance();
  // The glyph quads of this frame into the chunks (one lock each); returns how many.
  std::uint32_t Emit();

  std::unique_ptr<layers::MatrixGrid> grid_;
  gfx::TexturePtr glyphs_;
  std::uint32_t glyphCount_ = 0;
  std::uint32_t capacity_ = 0;
  std::uint32_t emitted_ = 0;
  std::vector<Chunk> chunks_;
  std::vector<float> luminance_;
  float time_ = 0;
  float pushScaleX_ = 1, pushScaleY_ = 1;
};
