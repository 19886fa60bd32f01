// The name under which an embedded background-audio file is written into our own folder. The
// stored name comes from the document, so only a plain, harmless file name is made of it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sound {

inline constexpr std::size_t kMaxAudioFileName = 64;

// The stored name's last component (after "\" or "/"), up to a ":" (a stream name follows
// one), kept to ASCII letters, digits, space, "-", "_" and "."; the extension kept only when it
// is .wav, .mp3, .wma or .mid, and no other dot (none leading, none trailing); no device name
// (CON, NUL, COM1 ...); at most 64 characters. An empty or unusable name becomes "audio-N"
// with the kept extension, or ".wav".
std::u16string AudioFileName(std::u16string_view stored, std::size_t index);

// The same name with " (n)" before its extension, for a name already taken.
std::u16string NumberedFileName(std::u16string_view name, std::size_t number);

}  // namespace sound
