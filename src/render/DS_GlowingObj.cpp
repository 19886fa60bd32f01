// Glowing objects: the mask target and the three passes.
#include "render/DS_GlowingObj.h"

#include "base/Guid.h"
#include "layers/DS_ABRender.h"
#include "resources/DS_DocResManager.h"
#include "resources/RenderDevice.h"

// Each object makes a fresh GUID for its key, so it asks the manager for a target under a key no
// other object has; without a current manager, glowTarget_ stays null.
DS_GlowingObj::DS_GlowingObj(std::unique_ptr<DS_FXParticleSystemCtrl> clone) : DS_FXObj(std::move(clone)) {
  glowKey_.guid = base::NewGuid();
  if (DS_DocResManager* manager = DS_DocResManager::Current())
    glowTarget_ = &manager->GetMaskTarget(glowKey_);
}

void DS_GlowingObj::FrameMove(float seconds) {
  // Runs with the previous frame's animation time.
  effects_->Slot17(nullptr);
  DS_FXObj::FrameMove(seconds);
}

void DS_GlowingObj::DrawMask(DS_ABRender& layer, gfx::Effect& effect, const DrawGeometry& sprites) {
  gfx::Device* device = resources::RenderDevice();
  // Without its texture, beginning the target would leave drawing in the scene's target, and
  // the clear would wipe the scene.
  if (!device || !glowTarget_ || !glowTarget_->current()) return;
  effect.SetTexture("Texture1", Glow().glowShape.get());
  effect.SetTechnique("Blend_Max");
  glowTarget_->Begin(*device);
  // The layer's target size is the 512 x 512 mask's while the shapes are drawn, and it goes back
  // to the scene's size after End.
  layer.PushTargetSize({kMaskSize, kMaskSize}, 3);
  // The mask starts at zero each frame, so Blend_Max keeps only this frame's strongest glow per
  // pixel.
  device->Clear(gfx::ClearFlags(gfx::ClearBit::Target), 0, 1.0f, 0);
  layer.DrawIndexedWithEffectAt(sprites, &effect);
  glowTarget_->End(*device);
  layer.PopTargetSize();
}

void DS_GlowingObj::Render(DS_ABRender& layer) {
  gfx::Effect* effect = effects_->Effect();
  if (!effect) return;
  const DrawGeometry sprites = SpriteGeometry();
  if (!sprites.vertices) return;
  DS_GlowEffectCtrl& glow = Glow();
  const std::array<float, 4> blendColor = glow.BlendColor();

  // The mask must be drawn before the composite, which reads it as Texture2.
  DrawMask(layer, *effect, sprites);

  // blendMode 1 selects screen blending; every other value draws the composite with normal
  // blending.
  effect->SetTechnique(glow.blendMode.Value() == 1 ? "Blend_Screen" : "Blend_Normal");
  effect->SetFloatArray("BlendColor", blendColor);
  const gfx::TexturePtr scene = layer.GetSceneTexture();
  effect->SetTexture("Texture1", scene.get());
  effect->SetTexture("Texture2", glowTarget_ ? glowTarget_->current().get() : nullptr);
  layer.DrawWithEffect(layer.GetPictureQuad(), effect);

  effect->SetTechnique("Common");
  // The last pass reuses the same effect and sprite geometry, now with the sprite picture, so the
  // sprites lie over the glow.
  effect->SetTexture("Texture1", glow.spritePicture.get());
  layer.DrawIndexedWithEffectAt(sprites, effect);
}
