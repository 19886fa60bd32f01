// Fuzzes our WAV reader: any bytes give a refusal with a reason, or an accepted PCM format
// whose samples are whole blocks, at least 4 bytes, lying inside the bytes that were read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "audio/WavReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const audio::WavResult result = audio::ReadWav(bytes);
  if (!result.ok) {
    if (result.error.empty()) std::abort();
    return 0;
  }
  const audio::WaveFormat& format = result.wav.format;
  const std::span<const std::uint8_t> samples = result.wav.samples;
  if (format.channels < 1 || format.channels > 2 ||
      (format.bitsPerSample != 8 && format.bitsPerSample != 16) || format.samplesPerSecond < 100 ||
      format.samplesPerSecond > 200000) {
    std::abort();
  }
  if (samples.size() < 4 || samples.size() % format.blockAlign() != 0) std::abort();
  if (samples.data() < data || samples.data() + samples.size() > data + size) std::abort();
  return 0;
}
