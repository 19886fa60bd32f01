// The runtime sound.
#include "sound/DS_Sound.h"

// sound_ is read before the clone moves into constructor, which keeps it alive as long as this
// object.
DS_Sound::DS_Sound(std::unique_ptr<DS_Sound_Ctrl> clone) : sound_(clone.get()) {
  constructor = std::move(clone);
}

void DS_Sound::FrameMove(float seconds) {
  if (active_) sound_->FrameMove(seconds);
}

void DS_Sound::SetActive(bool active) {
  if (active) {
    sound_->Start();
  } else {
    sound_->Stop();
  }
  active_ = active;
}

void DS_Sound::PlayOnce() {
  sound_->PlayOnce();
}
