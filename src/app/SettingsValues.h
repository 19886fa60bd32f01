// The values the player derives from its settings (frame interval, sound volumes) and the defaults.
#pragma once

#include <algorithm>

namespace app {

// What a user who never changed anything gets.
inline constexpr int kDefaultShowDialog = 1;
inline constexpr int kDefaultSleepTime = 1;        // 0 High, 1 Normal, 2 Low
inline constexpr int kDefaultPicturePosition = 2;  // 0 Stretch, 1 Fit, 2 Fill
inline constexpr int kDefaultSoundVolume = 100;
inline constexpr int kDefaultMute = 1;
inline constexpr int kDefaultIconSmoothing = 0;
inline constexpr int kDefaultPauseOnBattery = 0;
inline constexpr int kDefaultMonitors = 0;  // 0 primary only, 1 each monitor, 2 one picture across all

// DirectSound's silence, in hundredths of a decibel.
inline constexpr int kSilentVolume = -10000;

// The stored priority may come from a hand-edited registry: anything outside High..Low is
// treated as the nearest of them.
inline int FrameIntervalMs(int sleepTime) {
  const int a = std::clamp(sleepTime, 0, 2);
  return 5 * a * (a + 3) + 10;
}

// The primary sound buffer's volume: 0..100 maps onto -50 dB..0 dB.
inline int PrimaryBufferVolume(bool mute, int volume) {
  if (mute) return kSilentVolume;
  return std::clamp(volume, 0, 100) * 50 - 5000;
}

// The background audio's volume: 0..100 maps onto -40 dB..0 dB.
inline int BackgroundAudioVolume(bool mute, int volume) {
  if (mute) return kSilentVolume;
  return static_cast<int>((std::clamp(volume, 0, 100) * 100 - 10000) * 0.4);
}

}  // namespace app
