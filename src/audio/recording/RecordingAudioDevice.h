// A sound device that plays nothing and records every call in order, for tests and headless
// tools. It can also act out what a real device may do: refuse buffers, fail to render a
// file, and queue completion events.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/Device.h"

namespace audio::recording {

// One recorded call. `buffer` numbers the buffers in the order they were made (from 1); 0 for
// calls on the device or the graph.
struct AudioCall {
  enum class Kind {
    MasterVolume,
    CreateBuffer,
    Rewind,
    Play,
    Stop,
    Volume,
    Pan,
    CreateGraph,
    PlayFile,
    RestartFile,
    StopGraph,
    GraphVolume,
    ReleaseGraph,
  };
  Kind kind;
  int buffer = 0;
  std::int32_t value = 0;  // volume, pan, or 1 for a looped play
  std::u16string path;     // PlayFile
  double time = 0;         // the test clock when the call was made
};

class RecordingAudioDevice final : public Device {
 public:
  void SetMasterVolume(std::int32_t volume) override;
  SoundBufferPtr CreateBuffer(const WaveFormat& format, std::span<const std::uint8_t> samples) override;
  bool CreateGraph() override;
  bool PlayFile(const std::u16string& path) override;
  void RestartFile() override;
  void StopGraph() override;
  void SetGraphVolume(std::int32_t volume) override;
  std::vector<std::int32_t> TakeGraphEvents() override;
  void ReleaseGraph() override;

  // What the device is told to act out.
  void RefuseBuffers(bool refuse) { refuseBuffers_ = refuse; }
  void RefuseGraph(bool refuse) { refuseGraph_ = refuse; }
  void MakeUnrenderable(const std::u16string& path) { unrenderable_.insert(path); }
  void QueueGraphEvent(std::int32_t code) { events_.push_back(code); }
  // Calls are stamped with this time.
  void SetTime(double seconds) { time_ = seconds; }

  const std::vector<AudioCall>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  std::vector<AudioCall> CallsOf(AudioCall::Kind kind, int buffer = -1) const;
  // The format and samples of the buffers made, in order.
  const std::vector<WaveFormat>& bufferFormats() const { return formats_; }
  const std::vector<std::vector<std::uint8_t>>& bufferSamples() const { return samples_; }
  bool graphExists() const { return graph_; }
  // Files the graph was asked to play (rendered or not), in order; a restart repeats the last.
  std::vector<std::u16string> PlayedFiles() const;

  void Record(AudioCall call);

 private:
  std::vector<AudioCall> calls_;
  std::vector<WaveFormat> formats_;
  std::vector<std::vector<std::uint8_t>> samples_;
  std::set<std::u16string> unrenderable_;
  std::vector<std::int32_t> events_;
  bool refuseBuffers_ = false;
  bool refuseGraph_ = false;
  bool graph_ = false;
  double time_ = 0;
};

}  // namespace audio::recording
