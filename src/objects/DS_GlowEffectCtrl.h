// A particle system drawn with a coloured glow: a glow colour and intensity, the glow shape
// (first picture of the overlay link) and the sprite picture (first picture of the texture
// link). Its runtime object is a DS_GlowingObj.
#pragma once

#include <array>
#include <memory>

#include "gfx/Texture.h"
#include "objects/DS_FXParticleSystemCtrl.h"
#include "parameters/MediaColor.h"
#include "parameters/UINTSclaleTo.h"

class DS_GlowEffectCtrl : public DS_FXParticleSystemCtrl {
 public:
  static constexpr document::BasePart kPart{u"DS_GlowEffectCtrl", 1};

  std::shared_ptr<DS_ABObj> CreateObject() override;
  // The effect, then the glow shape and the sprite picture.
  void LoadEffect() override;
  // A plain glow system has no per-frame hook.
  bool Slot17(DS_ABRender*) override { return true; }

  // "BlendColor": red, green and blue of the glow colour in [0, 1], then the intensity.
  std::array<float, 4> BlendColor() const;

  // This level's part: glow colour and intensity, then the effect part.
  void DescribeGlowFields(FieldVisitor& fields);

  MediaColor glowColor{0};                        // 0x00BBGGRR
  UINTSclaleTo<float> glowIntensity{100, 0.01f};  // 100 = 1.0
  gfx::TexturePtr glowShape;                      // fetched, not stored
  gfx::TexturePtr spritePicture;                  // fetched, not stored

 protected:
  // Keeps the first pictures of the overlay and texture links.
  void FetchGlowPictures();
};
