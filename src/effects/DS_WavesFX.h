// Parallel waves running across the picture along an angle.
#pragma once

#include <cstdint>

#include "base/Vector.h"
#include "effects/DS_FX_Constructor.h"
#include "parameters/DS_FunLightCtrl2.h"

class DS_WavesFX : public EffectClass<DS_WavesFX> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_WavesFX";
  static constexpr std::int32_t kVersion = 1;

  DS_WavesFX();
  DS_WavesFX(const DS_WavesFX& other);

  void Describe(FieldVisitor& fields) override;
  void Render(DS_ABRender& layer) override;
  // The direction and its normal from the angle and the normal flag.
  void UpdateVectors();

  UINTSclaleTo<float> amplitude{50, 0.00025f};
  UINTSclaleTo<float> wavelength{50, 0.0005f, 0.001f};
  MediaParamT<std::uint32_t> angle{0};
  MediaParamT<int> normalFlag{0};
  base::Vector4 direction;
  base::Vector4 normal;

 private:
  void Bind();

  DS_FunLightCtrl2<DS_WavesFX> angleListener_{this, &DS_WavesFX::UpdateVectors};
  DS_FunLightCtrl2<DS_WavesFX> normalListener_{this, &DS_WavesFX::UpdateVectors};
};
