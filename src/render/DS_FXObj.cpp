// Single-sprite effect objects: creation, frame step and the one draw.
#include "render/DS_FXObj.h"

#include <algorithm>

#include "layers/DS_ABRender.h"

DS_FXObj::DS_FXObj(std::unique_ptr<DS_FXParticleSystemCtrl> clone)
    : DS_ABObj(nullptr), ParticleGeomArray(*clone), effects_(clone.get()) {
  constructor = std::move(clone);
  AttachCount();
  effects_->LoadEffect();
}

// The geometry (with the count observer) goes before DS_ABObj deletes the clone it observes.
DS_FXObj::~DS_FXObj() = default;

void DS_FXObj::FrameMove(float seconds) {
  effects_->AdvanceTime(seconds);
  MoveParticles(true);
}

DrawGeometry DS_FXObj::SpriteGeometry() const {
  const std::uint32_t drawn = std::min(effects_->DrawnCount(), vertexCount / 4);
  if (drawn == 0 || !vertexBuffer) return {};
  return Geometry(nullptr, 2 * drawn);
}

void DS_FXObj::Render(DS_ABRender& layer) {
  // Without an effect there is nothing to set up and nothing to draw with.
  if (!effects_->Effect()) return;
  const DrawGeometry geometry = SpriteGeometry();
  if (!geometry.vertices) return;
  if (!effects_->Slot17(&layer)) return;
  layer.DrawIndexedWithEffectAt(geometry, effects_->Effect());
}
