// Extraction and the playlist of the background audio.
#include "sound/BackgroundAudio.h"

#include "audio/Volume.h"
#include "base/DebugLog.h"
#include "base/WideString.h"
#include "sound/AudioFileName.h"

namespace sound {
namespace {

// Other names tried when a name is taken, before the entry is given up.
constexpr std::size_t kNameAttempts = 100;

}  // namespace

void BackgroundAudio::Start(std::span<const std::shared_ptr<DS_AudioFile>> files) {
  for (const auto& file : files) {
    if (file) Extract(*file);
  }
  // Files are extracted even without a device, so the playlist fills. The graph is made only when
  // there is something to play.
  if (playlist_.empty() || !device_) return;
  graph_ = device_->CreateGraph();
  if (!graph_) return;
  position_ = 0;
  PlayNext();
  // Set after the first file is loaded. SetVolume gives the real level later.
  device_->SetGraphVolume(audio::kSilent);
}

void BackgroundAudio::Extract(DS_AudioFile& file) {
  // Counted before any skip, so a fallback name follows the entry's place in the document: the
  // third entry is audio-3 even when the second was skipped.
  const std::size_t index = ++entries_;
  const std::string stored = base::Utf16ToUtf8(file.file.name);
  if (file.file.bytes.empty()) {
    base::DebugLog("background audio \"" + stored + "\" skipped: no embedded bytes");
    return;
  }
  if (!folder_) return;
  const std::u16string name = AudioFileName(file.file.name, index);
  std::u16string path;
  AudioFolder::Result result = folder_->CreateNew(name, file.file.bytes, path);
  // Tries "name (2)" through "name (100)". Any result other than NameTaken ends the loop.
  for (std::size_t n = 2; result == AudioFolder::Result::NameTaken && n <= kNameAttempts; ++n) {
    result = folder_->CreateNew(NumberedFileName(name, n), file.file.bytes, path);
  }
  if (result != AudioFolder::Result::Created) {
    base::DebugLog("background audio \"" + stored + "\" skipped: it cannot be written");
    return;
  }
  playlist_.push_back(path);
  // Cleared only after a successful write. shrink_to_fit also asks for the memory back.
  file.file.bytes.clear();
  file.file.bytes.shrink_to_fit();
}

void BackgroundAudio::OnGraphEvents() {
  if (!device_ || !graph_) return;
  for (const std::int32_t event : device_->TakeGraphEvents()) {
    if (event == audio::kGraphComplete) PlayNext();
  }
}

void BackgroundAudio::PlayNext() {
  if (!graph_ || stopped_ || playlist_.empty()) return;
  for (std::size_t tried = 0; tried < playlist_.size(); ++tried) {
    const std::size_t index = position_;
    // Advanced before the attempt, so a failing file is passed over. With three files and position
    // 2, the order is 2, 0, 1.
    position_ = (position_ + 1) % playlist_.size();
    if (TryPlay(index)) return;
  }
  // Nothing renders: no completion will come, and trying again would find the same.
  stopped_ = true;
  loaded_ = kNone;
  base::DebugLog("background audio stopped: no file of the list can be played");
}

bool BackgroundAudio::TryPlay(std::size_t index) {
  const std::string path = base::Utf16ToUtf8(playlist_[index]);
  // When the list comes back to the file already in the graph, it is restarted instead of loaded
  // again.
  if (index == loaded_) {
    device_->RestartFile();
    base::DebugLog("background audio: playing \"" + path + "\" again");
    return true;
  }
  if (!device_->PlayFile(playlist_[index])) {
    loaded_ = kNone;
    base::DebugLog("background audio: \"" + path + "\" cannot be played");
    return false;
  }
  loaded_ = index;
  base::DebugLog("background audio: playing \"" + path + "\"");
  return true;
}

void BackgroundAudio::SetVolume(int volume, bool muted) {
  if (device_ && graph_) device_->SetGraphVolume(audio::BackgroundVolume(volume, muted));
}

void BackgroundAudio::Release() {
  if (device_ && graph_) device_->ReleaseGraph();
  // Cleared even without a device, so OnGraphEvents, SetVolume and PlayNext do nothing after
  // Release.
  graph_ = false;
  loaded_ = kNone;
  if (folder_) folder_->RemoveAll();
}

}  // namespace sound
