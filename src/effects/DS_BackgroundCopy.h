// A copy of the picture shifted by a rectangle's centre, optionally mirrored in x or y.
#pragma once

#include <cstdint>

#include "effects/DS_FX_Constructor.h"
#include "parameters/MediaRectangle.h"

class DS_BackgroundCopy : public EffectClass<DS_BackgroundCopy> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_BackgroundCopy";
  static constexpr std::int32_t kVersion = 1;

  DS_BackgroundCopy() : EffectClass(75, 0, 1.0f) {}

  void Describe(FieldVisitor& fields) override;
  void Render(DS_ABRender& layer) override;

  MediaRectangle rectangle;
  std::uint32_t shiftY = 0;
  std::uint32_t shiftX = 0;
};
