// The runtime object of a sprite particle system: the constructor clone, its particles as
// sprite quads, the frames of its texture and the optional overlay, drawn through the layer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/Texture.h"
#include "objects/DS_ParticleSystemCtrl.h"
#include "render/AnimatedTexture.h"
#include "render/DS_ABObj.h"
#include "render/ParticleGeomArray.h"

class DS_SpriteArrayObj : public DS_ABObj, public AnimatedTexture<ParticleGeomArray> {
 public:
  // Takes the clone: fetches its pictures, makes its particles and buffers.
  explicit DS_SpriteArrayObj(std::unique_ptr<DS_ParticleSystemCtrl> clone);
  ~DS_SpriteArrayObj() override;

  void Render(DS_ABRender& layer) override;
  void DrawMarkers(DS_ABRender& layer, int mode) override;
  void FrameMove(float seconds) override;
  void OnDeviceReset() override;
  bool HitTest(std::int32_t x, std::int32_t y) override;

  // 0, or 1 for objects whose four corners are marked separately (static sprites).
  void SetMarkerMode(std::int32_t mode) { markerMode_ = mode; }
  std::int32_t MarkerMode() const { return markerMode_; }

  DS_ParticleSystemCtrl& Sprites() const { return *sprites_; }
  std::vector<SpriteParticle>& Particles() { return particles; }
  const gfx::TexturePtr& Overlay() const { return overlay_; }

 private:
  DS_ParticleSystemCtrl* sprites_;  // the clone, owned through DS_ABObj::constructor
  gfx::TexturePtr overlay_;
  std::int32_t markerMode_ = 0;
};
