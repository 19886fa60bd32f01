// WAV chunk walk and format check.
#include "audio/WavReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace audio {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::size_t kMinimumSampleBytes = 4;
// The GUID of plain PCM as the extensible form's sub-format stores it, bytes in file order.
constexpr std::array<std::uint8_t, 16> kPcmSubFormat = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                                        0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

std::uint16_t U16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t U32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

bool IsTag(std::span<const std::uint8_t> bytes, std::size_t at, const char (&tag)[5]) {
  return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

WavResult Refuse(std::string why) {
  WavResult result;
  result.error = std::move(why);
  return result;
}

// The format of a "fmt " chunk body, as much as it holds; nothing with the reason in `error`.
std::optional<WaveFormat> ReadFormat(std::span<const std::uint8_t> body, std::string& error) {
  if (body.size() < 16) {
    error = "\"fmt \" chunk shorter than 16 bytes";
    return std::nullopt;
  }
  std::uint16_t tag = U16(body, 0);
  if (tag == kFormatExtensible) {
    // cbSize (22), valid bits, channel mask, then the sub-format GUID.
    if (body.size() < 40 || U16(body, 16) < 22 ||
        !std::equal(kPcmSubFormat.begin(), kPcmSubFormat.end(), body.begin() + 24)) {
      error = "extensible format that is not PCM";
      return std::nullopt;
    }
    tag = kFormatPcm;
  }
  if (tag != kFormatPcm) {
    error = "format tag " + std::to_string(tag) + " is not PCM";
    return std::nullopt;
  }
  WaveFormat format;
  format.channels = U16(body, 2);
  format.samplesPerSecond = U32(body, 4);
  format.bitsPerSample = U16(body, 14);
  const std::uint16_t storedBlockAlign = U16(body, 12);
  if (format.channels < 1 || format.channels > 2 ||
      (format.bitsPerSample != 8 && format.bitsPerSample != 16) || format.samplesPerSecond < 100 ||
      format.samplesPerSecond > 200000 || storedBlockAlign != format.blockAlign()) {
    error = "PCM layout not accepted (" + std::to_string(format.channels) + " channels, " +
            std::to_string(format.bitsPerSample) + " bits, " + std::to_string(format.samplesPerSecond) +
            " Hz)";
    return std::nullopt;
  }
  return format;
}

}  // namespace

WavResult ReadWav(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || !IsTag(bytes, 0, "RIFF") || !IsTag(bytes, 8, "WAVE")) {
    return Refuse("not a RIFF \"WAVE\" file");
  }
  // The RIFF size counts from byte 8; a larger one than the bytes present is cut to them.
  const std::size_t end =
      static_cast<std::size_t>(std::min<std::uint64_t>(8 + std::uint64_t{U32(bytes, 4)}, bytes.size()));
  std::optional<std::span<const std::uint8_t>> fmtBody, dataBody;
  std::size_t at = 12;
  while (end - at >= 8 && !(fmtBody && dataBody)) {
    const std::uint64_t stored = U32(bytes, at + 4);
    const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(stored, end - at - 8));
    const std::span<const std::uint8_t> body = bytes.subspan(at + 8, size);
    if (IsTag(bytes, at, "fmt ") && !fmtBody) fmtBody = body;
    if (IsTag(bytes, at, "data") && !dataBody) dataBody = body;
    // Chunks of odd size are followed by a pad byte.
    const std::uint64_t next = at + 8 + stored + (stored & 1);
    if (next >= end) break;
    at = static_cast<std::size_t>(next);
  }
  if (!fmtBody) return Refuse("no \"fmt \" chunk");
  if (!dataBody) return Refuse("no \"data\" chunk");
  WavResult result;
  const std::optional<WaveFormat> format = ReadFormat(*fmtBody, result.error);
  if (!format) return result;
  const std::size_t whole = dataBody->size() / format->blockAlign() * format->blockAlign();
  if (whole < kMinimumSampleBytes) return Refuse("fewer than 4 sample bytes");
  result.ok = true;
  result.wav = {*format, dataBody->first(whole)};
  return result;
}

}  // namespace audio
