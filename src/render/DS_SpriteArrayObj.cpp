// The sprite runtime object: creation, frame step, drawing and markers.
#include "render/DS_SpriteArrayObj.h"

#include <algorithm>
#include <array>

#include "layers/DS_ABRender.h"
#include "render/PlacementMarker.h"
#include "resources/DS_DocResManager.h"
#include "resources/RenderDevice.h"

namespace {

// The pictures of the clone's texture link: a library's frame package or the document picture.
DocTexture FetchTexture(const DS_BaseSpriteProp& sprites) {
  DS_DocResManager* manager = DS_DocResManager::Current();
  if (!manager) return {};
  if (sprites.textureSource == 1) return manager->GetTexturePackage(sprites.texture);
  return manager->GetTexture(sprites.texture);
}

}  // namespace

DS_SpriteArrayObj::DS_SpriteArrayObj(std::unique_ptr<DS_ParticleSystemCtrl> clone)
    : DS_ABObj(nullptr), AnimatedTexture<ParticleGeomArray>(*clone), sprites_(clone.get()) {
  constructor = std::move(clone);
  docTexture = FetchTexture(*sprites_);
  textureAspect = docTexture.aspect;
  AttachCount();
  // Only a link that names a file has an overlay, and only when that file gave a picture.
  overlay_ = DS_DocResManager::CurrentFirstFrame(sprites_->overlayTexture);
}

// The geometry (with the count observer) goes before DS_ABObj deletes the clone it observes.
DS_SpriteArrayObj::~DS_SpriteArrayObj() = default;

void DS_SpriteArrayObj::Render(DS_ABRender& layer) {
  const std::uint32_t drawn = std::min(sprites_->DrawnCount(), vertexCount / 4);
  if (drawn == 0 || !vertexBuffer) return;
  AnimatedMesh mesh;
  mesh.geometry = Geometry(CurrentFrame(), 2 * drawn);
  mesh.secondTexture = overlay_;
  mesh.additive = sprites_->blendMode.Value() == 1;
  layer.DrawAnimatedMesh(mesh);
}

void DS_SpriteArrayObj::DrawMarkers(DS_ABRender& layer, int mode) {
  std::array<PlacementVertex, 4> quad;
  sprites_->GetPlacementQuad(quad);
  DrawPlacementMarker(layer, quad, markerMode_ != 0, mode != 0);
}

void DS_SpriteArrayObj::FrameMove(float seconds) {
  DS_ParticleSystemCtrl& sprites = *sprites_;
  sprites.AdvanceTime(seconds);
  // The package frame follows the clock alone, so it is known before the particles move.
  const bool changed = AdvanceSet(sprites.animationTime);
  MoveParticles(sprites.redrawOnFrameChange.Value() == 0 || changed);
}

void DS_SpriteArrayObj::OnDeviceReset() {
  sprites_->UpdateLayout();
}

bool DS_SpriteArrayObj::HitTest(std::int32_t x, std::int32_t y) {
  return sprites_->HitTest(static_cast<float>(x), static_cast<float>(y));
}
