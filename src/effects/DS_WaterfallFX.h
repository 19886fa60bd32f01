// A waterfall inside a region: layers of coloured streaks sliding along a direction and fading
// in and out, over a noise that shakes the picture. It has no library effect: the document
// links one. It always draws its region alone, never as a full-screen pass.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "effects/DS_DirectionBased.h"
#include "resources/DS_FileLink3.h"

class DS_WaterfallFX : public EffectClass<DS_WaterfallFX, DS_DirectionBased> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_WaterfallFX";
  static constexpr std::int32_t kVersion = 1;
  // A stored count beyond this is taken as this many layers (each layer is one draw a frame).
  static constexpr std::uint32_t kMaxLayers = 64;

  DS_WaterfallFX() : EffectClass(0, 0, 0.02f, 0, 0.004f) {}

  struct Layer {
    std::array<float, 2> shift{};
    float transluency = 0;
  };

  void Describe(FieldVisitor& fields) override;
  // The layers, the noise texture, the base's, then the 2 x 2 brush grid over the region.
  void OnDeviceCreated(gfx::TexturePtr mask) override;
  void FrameMove(float seconds) override;
  void Render(DS_ABRender& layer) override;
  std::string_view Technique() const override { return "ColorWaves"; }
  bool NeedsBackground() const override { return false; }

  UINTSclaleTo<float> fade{0, -0.01f, 1.0f};
  std::uint32_t layerCount = 0;
  UINTSclaleTo<float> noiseAmplitude{0, 0.0001f};
  UINTSclaleTo<float> spareScale{0, 1.0f};
  UINTSclaleTo<float> threshold{0, -0.001f, 1.0f};
  DS_FileLink3 noiseMap;
  std::int32_t baseColor = 0;
  std::uint32_t off = 0;

  std::vector<Layer> layers;
  std::array<float, 2> noiseShift{};
  gfx::TexturePtr noiseTexture;
};
