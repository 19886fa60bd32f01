// The program's only door to sound, shaped after the DirectSound and DirectShow calls it makes:
// the master volume of the primary buffer, secondary buffers made from WAV samples, and the
// background-audio graph that plays one file at a time and reports its completion.
// Implementations: audio/dsound (Windows) and audio/recording (tests, headless tools).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace audio {

// Plain PCM, as the WAV reader hands it on.
struct WaveFormat {
  std::uint16_t channels = 1;
  std::uint32_t samplesPerSecond = 22050;
  std::uint16_t bitsPerSample = 16;

  std::uint16_t blockAlign() const { return static_cast<std::uint16_t>(channels * bitsPerSample / 8); }
  std::uint32_t bytesPerSecond() const { return samplesPerSecond * blockAlign(); }
  friend bool operator==(const WaveFormat&, const WaveFormat&) = default;
};

// Volumes are hundredths of a decibel (-10000 silent .. 0 full); pan -10000 left .. +10000 right.
class SoundBuffer {
 public:
  virtual ~SoundBuffer() = default;
  // Back to the first sample; false when the buffer refuses.
  virtual bool Rewind() = 0;
  virtual void Play(bool looped) = 0;
  virtual void Stop() = 0;
  virtual void SetVolume(std::int32_t volume) = 0;
  virtual void SetPan(std::int32_t pan) = 0;
  virtual bool IsPlaying() = 0;
};

// Shared by a sound and its clones; the buffer goes with the last of them.
using SoundBufferPtr = std::shared_ptr<SoundBuffer>;

// The graph's playback-complete event code.
inline constexpr std::int32_t kGraphComplete = 1;

class Device {
 public:
  virtual ~Device() = default;

  // The primary buffer's volume: the master volume of every sound.
  virtual void SetMasterVolume(std::int32_t volume) = 0;
  // A secondary buffer holding a copy of the samples; null when it cannot be made.
  virtual SoundBufferPtr CreateBuffer(const WaveFormat& format, std::span<const std::uint8_t> samples) = 0;

  // The background graph, made on first use; false when it cannot be.
  virtual bool CreateGraph() = 0;
  // Empties the graph and plays the file from its start; false when it cannot be rendered.
  virtual bool PlayFile(const std::u16string& path) = 0;
  // The file in the graph from its start again.
  virtual void RestartFile() = 0;
  virtual void StopGraph() = 0;
  virtual void SetGraphVolume(std::int32_t volume) = 0;
  // Every event the graph has queued, oldest first (their parameters are freed).
  virtual std::vector<std::int32_t> TakeGraphEvents() = 0;
  // Stops the graph, unhooks its events and lets it go.
  virtual void ReleaseGraph() = 0;
};

// The device the program's sounds are made on; null when there is no sound.
Device* CurrentDevice();
void SetCurrentDevice(Device* device);

}  // namespace audio
