// The recording sound device and its buffers.
#include "audio/recording/RecordingAudioDevice.h"

#include <utility>

namespace audio::recording {
namespace {

using Kind = AudioCall::Kind;

// Builds a call without a time; Record stamps it.
AudioCall Call(Kind kind, int buffer = 0, std::int32_t value = 0) {
  AudioCall call;
  call.kind = kind;
  call.buffer = buffer;
  call.value = value;
  return call;
}

class RecordingBuffer final : public SoundBuffer {
 public:
  // The buffer keeps a reference to the device, so the device must outlive every buffer it hands
  // out.
  RecordingBuffer(RecordingAudioDevice& device, int id) : device_(device), id_(id) {}

  bool Rewind() override {
    // Rewinding never fails here.
    device_.Record(Call(Kind::Rewind, id_));
    return true;
  }
  void Play(bool looped) override {
    // IsPlaying reflects only the last Play or Stop call on this buffer.
    playing_ = true;
    device_.Record(Call(Kind::Play, id_, looped ? 1 : 0));
  }
  void Stop() override {
    playing_ = false;
    device_.Record(Call(Kind::Stop, id_));
  }
  void SetVolume(std::int32_t volume) override { device_.Record(Call(Kind::Volume, id_, volume)); }
  void SetPan(std::int32_t pan) override { device_.Record(Call(Kind::Pan, id_, pan)); }
  bool IsPlaying() override { return playing_; }

 private:
  RecordingAudioDevice& device_;
  int id_;
  bool playing_ = false;
};

}  // namespace

void RecordingAudioDevice::Record(AudioCall call) {
  // Every call gets the clock last given to SetTime, which is 0 until then.
  call.time = time_;
  calls_.push_back(std::move(call));
}

void RecordingAudioDevice::SetMasterVolume(std::int32_t volume) {
  Record(Call(Kind::MasterVolume, 0, volume));
}

SoundBufferPtr RecordingAudioDevice::CreateBuffer(const WaveFormat& format,
                                                  std::span<const std::uint8_t> samples) {
  // The call is recorded before the refusal: a refused buffer is logged with id 0, an accepted one
  // with the next id, such as 3 when two buffers exist.
  Record(Call(Kind::CreateBuffer, refuseBuffers_ ? 0 : static_cast<int>(formats_.size()) + 1));
  if (refuseBuffers_) return nullptr;
  formats_.push_back(format);
  samples_.emplace_back(samples.begin(), samples.end());
  // The id equals the count of buffers made, so buffer n's format and samples sit at index n - 1.
  return std::make_shared<RecordingBuffer>(*this, static_cast<int>(formats_.size()));
}

bool RecordingAudioDevice::CreateGraph() {
  Record(Call(Kind::CreateGraph));
  // When refusing, graph_ stays as it was, so a graph made earlier still yields true.
  if (!refuseGraph_) graph_ = true;
  return graph_;
}

bool RecordingAudioDevice::PlayFile(const std::u16string& path) {
  AudioCall call = Call(Kind::PlayFile);
  call.path = path;
  Record(std::move(call));
  // The call is recorded even when there is no graph or the path is unrenderable, so PlayedFiles
  // lists it.
  return graph_ && !unrenderable_.contains(path);
}

void RecordingAudioDevice::RestartFile() {
  Record(Call(Kind::RestartFile));
}

void RecordingAudioDevice::StopGraph() {
  Record(Call(Kind::StopGraph));
}

void RecordingAudioDevice::SetGraphVolume(std::int32_t volume) {
  Record(Call(Kind::GraphVolume, 0, volume));
}

std::vector<std::int32_t> RecordingAudioDevice::TakeGraphEvents() {
  // Hands back the queued codes oldest first and leaves the queue empty.
  return std::exchange(events_, {});
}

void RecordingAudioDevice::ReleaseGraph() {
  Record(Call(Kind::ReleaseGraph));
  graph_ = false;
}

std::vector<AudioCall> RecordingAudioDevice::CallsOf(AudioCall::Kind kind, int buffer) const {
  std::vector<AudioCall> found;
  for (const AudioCall& call : calls_) {
    // A negative buffer matches calls on any buffer and on the device.
    if (call.kind == kind && (buffer < 0 || call.buffer == buffer)) found.push_back(call);
  }
  return found;
}

std::vector<std::u16string> RecordingAudioDevice::PlayedFiles() const {
  std::vector<std::u16string> files;
  for (const AudioCall& call : calls_) {
    if (call.kind == Kind::PlayFile) files.push_back(call.path);
    // A restart before any PlayFile adds nothing; later restarts repeat the last file asked for,
    // rendered or not.
    if (call.kind == Kind::RestartFile && !files.empty()) files.push_back(files.back());
  }
  return files;
}

}  // namespace audio::recording
