// A line of text that fades in, holds, fades out and repeats: drawn with a font into a target
// the size of its box, which one sprite then shows through the object's effect.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/WideString.h"
#include "gfx/Font.h"
#include "objects/DS_StatBaseFXCtrl.h"
#include "parameters/FontMediaParam.h"
#include "resources/MaskKey.h"
#include "resources/TargetPair.h"

class DS_StaticTextConstructor : public ParticleSystemClass<DS_StaticTextConstructor, DS_StatBaseFXCtrl> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_StaticTextConstructor";
  static constexpr std::int32_t kVersion = 1;

  // A fresh key; the clone keeps it, so constructor and clone share one target and one font.
  DS_StaticTextConstructor();

  void Describe(FieldVisitor& fields) override;
  void Restart() override { textClock = 0; }
  void UpdateParticle(SpriteParticle& particle) override;
  // The effect, the box-sized target, the font and the format flags.
  void LoadEffect() override;
  // Draws the text into the target and binds it; false (nothing to draw) without a target.
  bool Slot17(DS_ABRender* layer) override;

  // DrawText flags for the alignments; values out of range count as left and top.
  static std::uint32_t FormatFor(std::int32_t horizontal, std::int32_t vertical);
  // The text's alpha byte for an opacity.
  static std::uint32_t AlphaFor(float opacity);

  MediaParamT<int> verticalAlign{0};    // 0 top, 1 centre, 2 bottom
  MediaParamT<int> horizontalAlign{0};  // 0 left, 1 centre, 2 right
  MediaParamT<base::ds_string> text;
  FontMediaParam font;
  MediaParamT<std::uint32_t> fadeInTimeText{0};  // milliseconds
  MediaParamT<std::uint32_t> fadeOutTimeText{0};
  MediaParamT<std::uint32_t> holdTimeText{0};
  MediaParamT<std::uint32_t> delayTimeText{0};

  gfx::FontPtr textFont;                        // made by LoadEffect
  resources::TargetPair* textTarget = nullptr;  // owned by the resource manager
  std::uint32_t textFormat = 0;
  float textClock = 0;  // milliseconds into the fade cycle
  float textOpacity = 1;
  MaskKey textKey;
};
