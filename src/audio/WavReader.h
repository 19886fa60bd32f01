// Our own reader of WAV files held in memory: walks the "RIFF"/"WAVE" chunks, takes the first
// "fmt " and "data" chunks in whatever order they come, and accepts plain PCM (also in its
// extensible form) of 8 or 16 bits, 1 or 2 channels, 100 to 200,000 samples per second.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "audio/Device.h"

namespace audio {

struct WavData {
  WaveFormat format;
  // Whole blocks of the "data" chunk, inside the bytes that were read.
  std::span<const std::uint8_t> samples;
};

struct WavResult {
  bool ok = false;
  WavData wav;
  std::string error;  // why the file was refused, for the debug log
};

// Sizes that reach past the end are cut to the bytes present; fewer than 4 sample bytes, a
// missing chunk or a format outside the accepted ones refuse the file.
WavResult ReadWav(std::span<const std::uint8_t> bytes);

}  // namespace audio
