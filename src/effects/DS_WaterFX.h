// Water: a bump map of ripples drifting and turning over the picture, seen through a lens,
// with shadows, a light and a tint.
#pragma once

#include <array>
#include <cstdint>

#include "base/Vector.h"
#include "effects/DS_FX_Constructor.h"
#include "parameters/DS_FunLightCtrl2.h"
#include "resources/DS_FileLink3.h"

class DS_WaterFX : public EffectClass<DS_WaterFX> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_WaterFX";
  static constexpr std::int32_t kVersion = 1;
  // Lens strengths nearer 1 divide by nearly 0; this is the strongest lens drawn.
  static constexpr float kStrongestLens = 0.99f;

  DS_WaterFX();
  DS_WaterFX(const DS_WaterFX& other);

  void Describe(FieldVisitor& fields) override;
  // The bump texture, then the base's.
  void OnDeviceCreated(gfx::TexturePtr mask) override;
  // The clock, then the turning of the bump map.
  void FrameMove(float seconds) override;
  void Render(DS_ABRender& layer) override;
  // (1, 0, 0, 0) turned about z by the angle.
  void UpdateDirection();

  // The lens parameters "P1" and "P2", finite for every stored lens.
  struct Lens {
    std::array<float, 3> p1;
    std::array<float, 3> p2;
  };
  Lens LensValues() const;

  UINTSclaleTo<float> lens{20, 0.0001f};
  UINTSclaleTo<float> rippleScale{20, 0.001f};
  UINTSclaleTo<float> drift{20, 0.00025f};
  UINTSclaleTo<float> waveLength{20, 0.0005f, 0.001f};
  MediaParamT<std::uint32_t> angle{40};  // degrees
  UINTSclaleTo<float> shadows{0, 0.01f};
  UINTSclaleTo<float> lightHeight{0, 0.1f};
  std::int32_t color = 0xFFFFFF;
  DS_FileLink3 bump{u"common_res.dll", 89};

  base::Vector4 direction;
  std::array<float, 4> bumpTransform{};
  gfx::TexturePtr bumpTexture;

 private:
  DS_FunLightCtrl2<DS_WaterFX> angleListener_{this, &DS_WaterFX::UpdateDirection};
};
