// Fire inside a region: a flame pattern rising through noise, coloured between two colours. It
// always draws its region alone ("Main"), never as a full-screen pass. The flame layer uses its
// per-frame parameters for its own flame quad.
#pragma once

#include <cstdint>

#include "effects/DS_FX_Constructor.h"
#include "resources/DS_FileLink3.h"

class DS_FireFX : public EffectClass<DS_FireFX> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_FireFX";
  static constexpr std::int32_t kVersion = 3;

  DS_FireFX() : EffectClass(92, 50, 0.02f) {}

  void Describe(FieldVisitor& fields) override;
  // The base's, the two textures, then the 8 x 8 brush grid over the region.
  void OnDeviceCreated(gfx::TexturePtr mask) override;
  // The region's corners with the band's texture coordinates: (0, 0), (0, 1), (1 / w, 0), (1 / w, 1).
  void UpdateRegion() override;
  void Render(DS_ABRender& layer) override;
  std::string_view Technique() const override { return "Main"; }
  bool NeedsBackground() const override { return false; }

  // "WorldViewProj" for geometry at `world` (its own transform), "ViewProj", "Noise",
  // "Pattern" and the three scroll offsets "c11", "c12", "c13" at the current time.
  void SetFrameParameters(gfx::Effect& target, const base::Matrix& world) const;

  std::int32_t color1 = 0x00FFFF;
  std::int32_t color2 = 0x0000FF;
  std::uint32_t spare = 0;
  DS_FileLink3 pattern{u"common_res.dll", 93};
  DS_FileLink3 noise{u"common_res.dll", 8};
  UINTSclaleTo<float> density{100, 0.01f, -1.0f};
  UINTSclaleTo<float> brightness{15, 0.02f};
  UINTSclaleTo<float> bandWidth{100, 0.01f};

  gfx::TexturePtr patternTexture;
  gfx::TexturePtr noiseTexture;
};
