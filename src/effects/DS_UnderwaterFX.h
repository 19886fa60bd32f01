// The wavering of a view under water, drawn by the underwater layer over its whole picture.
// Not stored in slides by class name: the layer holds one.
#pragma once

#include <cstdint>

#include "effects/DS_FX_Constructor.h"

class DS_UnderwaterFX : public EffectClass<DS_UnderwaterFX> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_UnderwaterFX";
  static constexpr std::int32_t kVersion = 1;

  DS_UnderwaterFX() : EffectClass(88, 25, 1.0f) {}

  void Describe(FieldVisitor& fields) override;
  void Render(DS_ABRender& layer) override;

  UINTSclaleTo<float> amplitude{50, 0.000125f};
  UINTSclaleTo<float> wavelength{50, 0.002f, 0.001f};
};
