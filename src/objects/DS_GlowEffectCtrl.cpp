// Glowing particle systems: the glow's stored fields, its pictures and its blend colour.
#include "objects/DS_GlowEffectCtrl.h"

#include "parameters/ParamFields.h"
#include "render/DS_GlowingObj.h"
#include "resources/DS_DocResManager.h"

// Legacy textures are converted before the effect is cloned, so the runtime object gets the
// converted links.
std::shared_ptr<DS_ABObj> DS_GlowEffectCtrl::CreateObject() {
  ConvertLegacyTextures();
  return std::make_shared<DS_GlowingObj>(CloneFX());
}

// The base effect loads first, and then the glow pictures are fetched from the links.
void DS_GlowEffectCtrl::LoadEffect() {
  DS_FXParticleSystemCtrl::LoadEffect();
  FetchGlowPictures();
}

void DS_GlowEffectCtrl::FetchGlowPictures() {
  glowShape = DS_DocResManager::CurrentFirstFrame(overlayTexture);
  spritePicture = DS_DocResManager::CurrentFirstFrame(texture);
}

// The glow colour is 0x00BBGGRR, so red comes from the low byte. For example, 0x0000FF80 gives red
// 128/255 ≈ 0.502, green 1 and blue 0; an intensity of 100 gives 1.0.
std::array<float, 4> DS_GlowEffectCtrl::BlendColor() const {
  const std::uint32_t bgr = glowColor.Value();
  return {static_cast<float>(bgr & 0xFFu) / 255.0f, static_cast<float>((bgr >> 8) & 0xFFu) / 255.0f,
          static_cast<float>((bgr >> 16) & 0xFFu) / 255.0f, glowIntensity.Derived()};
}

void DS_GlowEffectCtrl::DescribeGlowFields(FieldVisitor& fields) {
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        // The colour is stored as a signed int and cast back when read; it is set quietly, while
        // the intensity notifies.
        auto colour = static_cast<std::int32_t>(glowColor.Value());
        fields.Int("glowColor", colour);
        if (fields.Reading()) glowColor.SetValueQuietly(static_cast<std::uint32_t>(colour));
        parameters::DescribeParam(fields, "glowIntensity", glowIntensity, parameters::Assign::Notify);
      },
      DS_FXParticleSystemCtrl::kPart, [&] { DescribeFXFields(fields); });
}
