// The effect's runtime object.
#include "effects/DS_BrushObj.h"

#include "effects/DS_FX_Constructor.h"
#include "resources/DS_DocResManager.h"

// Owns an effect copy through the inherited constructor pointer, keeps a raw pointer to it and
// forwards each call to it. A mask texture is looked up only when a resource manager is current;
// otherwise the copy gets an empty one.
DS_BrushObj::DS_BrushObj(std::unique_ptr<DS_FX_Constructor> copy) : effect_(copy.get()) {
  constructor = std::move(copy);
  visible = true;
  gfx::TexturePtr mask;
  if (DS_DocResManager* manager = DS_DocResManager::Current()) mask = manager->MaskTexture(effect_->maskKey);
  effect_->OnDeviceCreated(std::move(mask));
}

void DS_BrushObj::Render(DS_ABRender& layer) {
  effect_->Render(layer);
}

void DS_BrushObj::DrawMarkers(DS_ABRender&, int mode) {
  effect_->Slot11(mode);
}

void DS_BrushObj::FrameMove(float seconds) {
  effect_->FrameMove(seconds);
}

bool DS_BrushObj::NeedsBackground() {
  // A hidden object takes no full-screen pass, whatever its copy reports.
  return visible && effect_->NeedsBackground();
}
