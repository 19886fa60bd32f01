// The document's background audio: the embedded files written into our folder, then played
// one after another through the device's graph, for ever, with the background volume.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "audio/Device.h"
#include "sound/AudioFolder.h"
#include "sound/DS_AudioFile.h"

namespace sound {

class BackgroundAudio {
 public:
  // Either may be null: then nothing is written or played.
  BackgroundAudio(audio::Device* device, AudioFolder* folder) : device_(device), folder_(folder) {}
  BackgroundAudio(const BackgroundAudio&) = delete;
  BackgroundAudio& operator=(const BackgroundAudio&) = delete;

  // Extracts every file, then makes the graph (only when a file is there to play), starts
  // the first file and keeps it silent until the volumes are applied.
  void Start(std::span<const std::shared_ptr<DS_AudioFile>> files);
  // Writes one file into the folder and adds it to the playlist; an entry without bytes, or
  // one that cannot be written, is skipped. The document keeps its name; the file's bytes are
  // let go once written.
  void Extract(DS_AudioFile& file);
  // The graph's queued events: every completion moves on to the next file.
  void OnGraphEvents();
  // The next file that renders, from the playlist position on; the file already in the graph
  // starts again. When none renders, playback stops for good.
  void PlayNext();
  void SetVolume(int volume, bool muted);
  // The graph goes first, then the files we wrote.
  void Release();

  const std::vector<std::u16string>& playlist() const { return playlist_; }
  bool stopped() const { return stopped_; }

 private:
  bool TryPlay(std::size_t index);

  audio::Device* device_;
  AudioFolder* folder_;
  std::vector<std::u16string> playlist_;  // extracted paths, in document order
  std::size_t position_ = 0;              // the next file to play
  std::size_t entries_ = 0;               // audio entries seen, for fallback names
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t loaded_ = kNone;  // the file in the graph
  bool graph_ = false;
  bool stopped_ = false;
};

}  // namespace sound
