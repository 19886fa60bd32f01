// Our folder for extracted background-audio files: made new for this run under the user's
// temporary folder when the first file is written, emptied of our files and removed at exit.
#pragma once

#include <string>
#include <vector>

#include "sound/AudioFolder.h"

namespace sound {

class TempAudioFolder final : public AudioFolder {
 public:
  TempAudioFolder() = default;
  ~TempAudioFolder() override { RemoveAll(); }
  TempAudioFolder(const TempAudioFolder&) = delete;
  TempAudioFolder& operator=(const TempAudioFolder&) = delete;

  Result CreateNew(std::u16string_view name, std::span<const std::uint8_t> bytes,
                   std::u16string& path) override;
  void RemoveAll() override;

  // Empty until the first file is written.
  const std::wstring& folder() const { return folder_; }

 private:
  bool MakeFolder();

  std::wstring folder_;
  std::vector<std::wstring> created_;
};

}  // namespace sound
