// The base of every image effect: an object constructor that redraws the layer's picture (or
// what lies behind it) through an HLSL effect. It holds the effect link, the speed clock, the
// choice between a local effect and a full-screen pass, a pattern scale, a region with its brush
// grid and the key of its mask. Its operations are in their fixed slot order.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "gfx/Effect.h"
#include "layers/DrawRecords.h"
#include "objects/DS_ABObj_Constructor.h"
#include "parameters/MediaParamT.h"
#include "parameters/MediaQuad.h"
#include "parameters/MediaSpeedParam.h"
#include "parameters/UINTSclaleTo.h"
#include "resources/DS_HLSLEffectFile.h"
#include "resources/MaskKey.h"
#include "resources/RenderContext.h"

class DS_ABRender;

class DS_FX_Constructor : public DS_ABObj_Constructor {
 public:
  static constexpr document::BasePart kPart{u"DS_FX_Constructor", 3};
  static constexpr std::u16string_view kLibrary = u"common_res.dll";

  // An effect from the library's resource `effectId` (0: none, the document must link one),
  // with its speed's stored default and factor. The mask key is a fresh one.
  DS_FX_Constructor(std::uint16_t effectId, std::uint32_t speedStored, float speedFactor);
  // Copies every field and shares the mask texture, the effect and the brush grid.
  DS_FX_Constructor(const DS_FX_Constructor& other);
  DS_FX_Constructor& operator=(const DS_FX_Constructor&) = delete;

  std::shared_ptr<DS_ABObj> CreateObject() override;
  void NewIdentity() override;

  // Slot 10: fetches the effect of the effect link, then keeps the mask texture.
  virtual void OnDeviceCreated(gfx::TexturePtr mask);
  virtual void Slot11(int) {}
  // Slot 12: the brush grid from the region's corners.
  virtual void UpdateRegion();
  gfx::TexturePtr GetMaskTexture() const { return maskTexture; }
  // Slot 14: advances the speed clock; `seconds` is the player's clock.
  virtual void FrameMove(float seconds);
  // Slot 15: sets the effect's parameters and draws.
  virtual void Render(DS_ABRender& layer) = 0;
  void SetMaskTexture(gfx::TexturePtr mask) { maskTexture = std::move(mask); }
  virtual std::unique_ptr<DS_FX_Constructor> Clone() const = 0;

  // The technique Render draws with; the effect is of no use without it.
  virtual std::string_view Technique() const { return fullScreen.Value() != 0 ? "MainFX" : "Main"; }
  // Whether the effect takes part in the layer's chain of full-screen passes: only an effect that
  // can draw, and only one that draws the whole picture.
  virtual bool NeedsBackground() const { return fullScreen.Value() != 0 && HasEffect(); }
  // An effect was fetched and has the technique this object draws with.
  bool HasEffect() const { return effect && effect->HasTechnique(Technique()); }

  // The animation time: the speed clock's accumulated time.
  float Time() const { return static_cast<float>(speed.AccumulatedTime()); }

  // This level's fields (the body of its part kPart), then the constructor's part.
  void DescribeFxFields(FieldVisitor& fields);

  // The brush grid of columns x rows cells (index buffer filled, vertices zero); none when the
  // device refuses the buffers or the grid would need more than 16-bit indices.
  void BuildBrushGrid(std::uint32_t columns, std::uint32_t rows);
  // Fills the grid's vertices from four corners (position and texture coordinate): row j runs
  // from corner 0 + j (corner 2 - corner 0) / rows to corner 1 + j (corner 3 - corner 1) / rows.
  void FillBrushGrid(const std::array<resources::QuadVertex, 4>& corners);
  // Sets the grid's world (its own transform composed through the layer's chain) and draws it
  // through every pass of the effect.
  void DrawBrushGrid(DS_ABRender& layer);

  MediaSpeedParam speed;
  MediaParamT<int> fullScreen{0};
  DS_HLSLEffectFile effectFile;
  UINTSclaleTo<float> patternScale{50, 0.02f};
  MediaQuad region;
  MediaParamTB<int> extraInteger{0};
  MaskKey maskKey;
  gfx::TexturePtr maskTexture;
  gfx::EffectPtr effect;
  DrawGeometry brushGrid;
  std::uint32_t gridColumns = 0;
  std::uint32_t gridRows = 0;

 protected:
  // The common draw over the picture: technique, "Scale" (aspect / s, 1 / s), "Mask",
  // "Background", then the picture quad through every pass.
  void DrawOverPicture(DS_ABRender& layer);
  // Technique, "Mask" and "Background" only.
  void SetTechniqueAndTextures(DS_ABRender& layer);
  // W / H of the layer's picture (1 for a picture of no height).
  static float Aspect(DS_ABRender& layer);
  // The pattern scale, a stored 0 counting as 1 so that nothing divides by it.
  float PatternScale() const;
};

// Gives an effect class its header constants and its clone, e.g.
//   class DS_LightFX : public EffectClass<DS_LightFX> { kClassName, kVersion ... };
template <class Derived, class Base = DS_FX_Constructor>
class EffectClass : public Base {
 public:
  using Base::Base;
  std::u16string_view ClassName() const override { return Derived::kClassName; }
  std::int32_t CurrentVersion() const override { return Derived::kVersion; }
  std::unique_ptr<DS_FX_Constructor> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};
