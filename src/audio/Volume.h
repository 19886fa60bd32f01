// The program's volume scales, in DirectSound's and DirectShow's hundredths of a decibel.
// Every input is clamped to 0..100 first, so out-of-range documents or settings never yield
// values the devices refuse.
#pragma once

#include <cstdint>

namespace audio {

inline constexpr std::int32_t kSilent = -10000;

// Primary buffer: -10000 when muted, else volume x 50 - 5000.
std::int32_t MasterVolume(std::int64_t volume, bool muted);
// Background audio: -10000 when muted, else (volume - 100) x 40.
std::int32_t BackgroundVolume(std::int64_t volume, bool muted);
// A sound's own buffer: volume x 50 - 5000.
std::int32_t SoundVolume(std::int64_t volume);
// A sound's pan: pan x 100 - 5000 (50 is the centre).
std::int32_t SoundPan(std::int64_t pan);

}  // namespace audio
