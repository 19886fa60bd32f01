// Volume and pan scales.
#include "audio/Volume.h"

#include <algorithm>

namespace audio {
namespace {

std::int32_t Percent(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, 100));
}

}  // namespace

std::int32_t MasterVolume(std::int64_t volume, bool muted) {
  // Volume 100 gives 0, 50 gives -2500 and 0 gives -5000, so only muting reaches -10000.
  return muted ? kSilent : Percent(volume) * 50 - 5000;
}

std::int32_t BackgroundVolume(std::int64_t volume, bool muted) {
  // Volume 0 gives -4000 and 100 gives 0.
  return muted ? kSilent : (Percent(volume) - 100) * 40;
}

std::int32_t SoundVolume(std::int64_t volume) {
  return Percent(volume) * 50 - 5000;
}

std::int32_t SoundPan(std::int64_t pan) {
  // Pan 0 gives -5000, 50 gives 0 and 100 gives +5000.
  return Percent(pan) * 100 - 5000;
}

}  // namespace audio
