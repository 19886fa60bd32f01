// The runtime object of a single-sprite effect system (explosion, static text): the clone's
// sprites drawn once through its effect, after the clone set the effect up for the frame.
#pragma once

#include <memory>

#include "objects/DS_FXParticleSystemCtrl.h"
#include "render/DS_ABObj.h"
#include "render/ParticleGeomArray.h"

class DS_FXObj : public DS_ABObj, public ParticleGeomArray {
 public:
  // Takes the clone: makes its particles and buffers, then lets it fetch its effect.
  explicit DS_FXObj(std::unique_ptr<DS_FXParticleSystemCtrl> clone);
  ~DS_FXObj() override;

  void Render(DS_ABRender& layer) override;
  void DrawMarkers(DS_ABRender&, int) override {}
  void FrameMove(float seconds) override;
  void OnDeviceReset() override {}

  DS_FXParticleSystemCtrl& Effects() const { return *effects_; }

 protected:
  // The sprites as the layer draws them; no vertices means nothing to draw.
  DrawGeometry SpriteGeometry() const;

  DS_FXParticleSystemCtrl* effects_;  // the clone, owned through DS_ABObj::constructor
};
