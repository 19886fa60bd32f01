// The folder of ours into which the background-audio files are written for the graph to play.
// Windows: a folder made new for this run under the user's temporary folder (win32/).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace sound {

class AudioFolder {
 public:
  enum class Result { Created, NameTaken, Failed };

  virtual ~AudioFolder() = default;
  // Creates the file `name` in the folder, never replacing one that is there; a failed or
  // short write removes what was written. `path` is the file's full path when Created.
  virtual Result CreateNew(std::u16string_view name, std::span<const std::uint8_t> bytes,
                           std::u16string& path) = 0;
  // Deletes every file this folder created, then the folder if it is empty.
  virtual void RemoveAll() = 0;
};

}  // namespace sound
