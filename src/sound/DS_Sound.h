// A slide's runtime sound: owns the loaded clone of its constructor, which its slide starts at
// activation, stops at deactivation and moves every frame while it is current. It draws
// nothing. Its operations are in their fixed slot order.
#pragma once

#include <memory>

#include "render/DS_ABObj.h"
#include "sound/DS_Sound_Ctrl.h"

class DS_Sound : public DS_ABObj {
 public:
  explicit DS_Sound(std::unique_ptr<DS_Sound_Ctrl> clone);

  void Render(DS_ABRender&) override {}
  void DrawMarkers(DS_ABRender&, int) override {}
  void FrameMove(float seconds) override;
  void OnDeviceReset() override {}
  // True starts the sound (a loop from its beginning), false stops it.
  void SetActive(bool active);
  void PlayOnce();

  DS_Sound_Ctrl& sound() const { return *sound_; }
  bool active() const { return active_; }

 private:
  DS_Sound_Ctrl* sound_;  // the owned clone, as a sound
  bool active_ = true;
};
