// The runtime object of a glowing particle system, drawn in three passes: the glow shapes into a
// 512 x 512 mask (maximum blending), the mask tinted over the scene behind it, then the sprites.
#pragma once

#include <memory>

#include "objects/DS_GlowEffectCtrl.h"
#include "render/DS_FXObj.h"
#include "resources/MaskKey.h"
#include "resources/TargetPair.h"

class DS_GlowingObj : public DS_FXObj {
 public:
  static constexpr std::uint32_t kMaskSize = 512;

  // Takes the clone; makes the particles, fetches the effect and pictures, and the mask target.
  explicit DS_GlowingObj(std::unique_ptr<DS_FXParticleSystemCtrl> clone);

  void Render(DS_ABRender& layer) override;
  // The per-frame hook (the discharge's path step) before the time advance, then the particles.
  void FrameMove(float seconds) override;
  // The composite redraws the scene behind it: the layer must hand it over as a texture. Without
  // an effect nothing is drawn, and the scene must stay where it is.
  bool NeedsBackground() override { return effects_->Effect() != nullptr; }

  const MaskKey& GlowKey() const { return glowKey_; }
  resources::TargetPair* GlowTarget() const { return glowTarget_; }

 private:
  DS_GlowEffectCtrl& Glow() const { return static_cast<DS_GlowEffectCtrl&>(*effects_); }
  void DrawMask(DS_ABRender& layer, gfx::Effect& effect, const DrawGeometry& sprites);

  MaskKey glowKey_;
  resources::TargetPair* glowTarget_ = nullptr;  // owned by the resource manager
};
