// Safe file names for extracted audio files.
#include "sound/AudioFileName.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace sound {
namespace {

// Any other character, including every non-ASCII letter, is dropped rather than replaced.
bool Allowed(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u' ' ||
         c == u'-' || c == u'_' || c == u'.';
}

char16_t Lower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

std::u16string Lowered(std::u16string_view text) {
  std::u16string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), Lower);
  return lowered;
}

// Windows opens a device, not a file, for these names, whatever extension follows.
bool IsDeviceName(std::u16string_view name) {
  // The stem ends at the first dot, so "nul.tar.wav" is tested as "nul". Trailing spaces are
  // trimmed before the comparison.
  const std::u16string stem = Lowered(name.substr(0, name.find(u'.')));
  std::u16string_view trimmed = stem;
  while (!trimmed.empty() && trimmed.back() == u' ') trimmed.remove_suffix(1);
  static constexpr std::array<std::u16string_view, 4> kPlain = {u"con", u"prn", u"aux", u"nul"};
  if (std::find(kPlain.begin(), kPlain.end(), trimmed) != kPlain.end()) return true;
  // Examples: "lpt1" and "com0" match. "com10" has five characters and does not.
  return trimmed.size() == 4 && (trimmed.starts_with(u"com") || trimmed.starts_with(u"lpt")) &&
         trimmed[3] >= u'0' && trimmed[3] <= u'9';
}

bool IsKeptExtension(std::u16string_view extension) {
  static constexpr std::array<std::u16string_view, 4> kKept = {u".wav", u".mp3", u".wma", u".mid"};
  const std::u16string lowered = Lowered(extension);
  return std::find(kKept.begin(), kKept.end(), lowered) != kKept.end();
}

void TrimEnd(std::u16string& text) {
  while (!text.empty() && (text.back() == u'.' || text.back() == u' ')) text.pop_back();
}

// A kept extension stays, so that the graph still knows an MP3 or MIDI file by its name.
std::u16string Fallback(std::size_t index, std::u16string_view extension) {
  // Example: index 3 with ".mp3" gives "audio-3.mp3", and with no extension gives "audio-3.wav".
  const std::string number = std::to_string(index);
  return u"audio-" + std::u16string(number.begin(), number.end()) +
         std::u16string(extension.empty() ? u".wav" : extension);
}

}  // namespace

std::u16string AudioFileName(std::u16string_view stored, std::size_t index) {
  // Both separator kinds count, and only the text after the last one is used, so "..\x\a.wav"
  // keeps "a.wav".
  const std::size_t slash = stored.find_last_of(u"\\/");
  std::u16string_view last = slash == std::u16string_view::npos ? stored : stored.substr(slash + 1);
  last = last.substr(0, last.find(u':'));
  std::u16string kept;
  std::copy_if(last.begin(), last.end(), std::back_inserter(kept), Allowed);

  std::u16string stem = kept, extension;
  if (const std::size_t dot = kept.rfind(u'.'); dot != std::u16string::npos) {
    // The part from the last dot always leaves the stem, kept or not: "clip.ogg" becomes stem
    // "clip" with no extension.
    if (IsKeptExtension(kept.substr(dot))) extension = kept.substr(dot);
    stem.erase(dot);
  }
  // The only dot left is the extension's: no hidden name, no second extension.
  stem.erase(0, std::min(stem.find_first_not_of(u". "), stem.size()));
  TrimEnd(stem);
  // Example: "my.song.mp3" gives "my_song.mp3".
  std::replace(stem.begin(), stem.end(), u'.', u'_');
  if (stem.size() + extension.size() > kMaxAudioFileName) {
    // The extension is never cut. A 70-character stem with ".wav" is cut to 60, giving 64 in all.
    stem.resize(kMaxAudioFileName - extension.size());
    TrimEnd(stem);
  }
  // Checked after the truncation and trim, so a stem those empty also falls back.
  if (stem.empty() || IsDeviceName(stem)) return Fallback(index, extension);
  return stem + extension;
}

std::u16string NumberedFileName(std::u16string_view name, std::size_t number) {
  const std::size_t dot = name.rfind(u'.');
  const std::u16string_view stem = dot == std::u16string_view::npos ? name : name.substr(0, dot);
  const std::u16string_view extension = dot == std::u16string_view::npos ? u"" : name.substr(dot);
  const std::string digits = " (" + std::to_string(number) + ")";
  std::u16string suffix(digits.begin(), digits.end());
  // The stem is shortened so the whole stays within 64. " (2)" has 4 characters, so with ".wav" at
  // most 56 of the stem remain.
  std::u16string numbered(stem.substr(0, kMaxAudioFileName - suffix.size() - extension.size()));
  return numbered + suffix + std::u16string(extension);
}

}  // namespace sound
