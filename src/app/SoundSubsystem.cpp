// Sound for the program: the DirectSound device with its primary buffer (the master volume),
// and the document's background audio on the device's graph, whose events come to the player
// window as WM_APP.
#include <memory>

#include "app/Subsystems.h"
#include "audio/Volume.h"
#include "audio/dsound/DSoundDevice.h"
#include "player/DS_SlideShow_Light.h"
#include "sound/BackgroundAudio.h"
#include "sound/win32/TempAudioFolder.h"

namespace app {
namespace {

// The device, our audio folder and the playlist for the whole process. The graph and the
// files go when the message loop has ended; this is only the last resort.
struct SoundSystem {
  audio::dsound::DSoundDevice device;
  sound::TempAudioFolder folder;
  sound::BackgroundAudio background{&device, &folder};
  // Once per process: a player made again in a new desktop host keeps the music going.
  bool backgroundStarted = false;

  ~SoundSystem() {
    background.Release();
    if (audio::CurrentDevice() == &device) audio::SetCurrentDevice(nullptr);
  }
};

SoundSystem& TheSoundSystem() {
  static SoundSystem system;
  return system;
}

}  // namespace

// Without a device the sounds stay silent: start-up goes on either way.
void CreateSoundDevice(HWND window) {
  SoundSystem& system = TheSoundSystem();
  if (system.device.Create(window)) audio::SetCurrentDevice(&system.device);
}

void StopPrimarySoundBuffer() {
  TheSoundSystem().device.RestorePrimaryBuffer();
}

void ApplyVolumes(int volume, bool muted) {
  SoundSystem& system = TheSoundSystem();
  system.background.SetVolume(volume, muted);
  system.device.SetMasterVolume(audio::MasterVolume(volume, muted));
}

void CreateAudioGraph(HWND window) {
  TheSoundSystem().device.SetGraphWindow(window, WM_APP);
}

void MoveSoundToWindow(HWND window) {
  TheSoundSystem().device.MoveToWindow(window);
}

void StartBackgroundAudio(DS_Player::Root& root) {
  SoundSystem& system = TheSoundSystem();
  if (system.backgroundStarted) return;
  if (auto* slideShow = dynamic_cast<DS_SlideShow_Light*>(&root)) {
    system.backgroundStarted = true;
    system.background.Start(slideShow->audioFiles);
  }
}

void OnAudioGraphEvent() {
  TheSoundSystem().background.OnGraphEvents();
}

void PauseSounds(bool pause) {
  if (pause) {
    TheSoundSystem().device.PauseSounds();
  } else {
    TheSoundSystem().device.ResumeSounds();
  }
}

void ReleaseBackgroundAudio() {
  TheSoundSystem().background.Release();
}

}  // namespace app
