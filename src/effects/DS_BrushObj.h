// The runtime object of an image effect: owns the effect's copy and forwards to it. It takes
// part in the layer's chain of full-screen passes while it is visible and its copy needs it.
#pragma once

#include <memory>

#include "render/DS_ABObj.h"

class DS_FX_Constructor;

class DS_BrushObj : public DS_ABObj {
 public:
  // Takes the copy, finds its mask texture under its mask key and lets it fetch its effect.
  explicit DS_BrushObj(std::unique_ptr<DS_FX_Constructor> copy);

  void Render(DS_ABRender& layer) override;
  void DrawMarkers(DS_ABRender&, int) override;
  void FrameMove(float seconds) override;
  void OnDeviceReset() override {}
  bool NeedsBackground() override;

  DS_FX_Constructor& Effect() { return *effect_; }

 private:
  DS_FX_Constructor* effect_;  // the copy, owned through DS_ABObj::constructor
};
