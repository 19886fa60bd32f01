// WAV files for tests, put together chunk by chunk so that each test shows the layout it needs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audio_tests {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& bytes, std::uint32_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void Put32(Bytes& bytes, std::uint32_t value) {
  Put16(bytes, value & 0xFFFF);
  Put16(bytes, value >> 16);
}

// A chunk: its tag, the stored size (the body's own unless given) and the body, with the pad
// byte after an odd body.
inline Bytes Chunk(const std::string& tag, const Bytes& body, std::int64_t storedSize = -1) {
  Bytes chunk(tag.begin(), tag.end());
  Put32(chunk,
        storedSize < 0 ? static_cast<std::uint32_t>(body.size()) : static_cast<std::uint32_t>(storedSize));
  chunk.insert(chunk.end(), body.begin(), body.end());
  if (body.size() % 2 == 1) chunk.push_back(0);
  return chunk;
}

// A "fmt " body of 16 bytes, or 18 with a zero cbSize.
inline Bytes FormatBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                        bool withCbSize = false) {
  Bytes body;
  const std::uint16_t align = static_cast<std::uint16_t>(channels * bits / 8);
  Put16(body, tag);
  Put16(body, channels);
  Put32(body, rate);
  Put32(body, rate * align);
  Put16(body, align);
  Put16(body, bits);
  if (withCbSize) Put16(body, 0);
  return body;
}

// The extensible form with a sub-format GUID whose first two bytes are `subFormat`.
inline Bytes ExtensibleBody(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                            std::uint16_t subFormat = 1) {
  Bytes body = FormatBody(0xFFFE, channels, rate, bits);
  Put16(body, 22);
  Put16(body, bits);
  Put32(body, channels == 2 ? 3 : 4);
  const Bytes guid = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  Put16(body, subFormat);
  body.insert(body.end(), guid.begin(), guid.end());
  return body;
}

// "RIFF", its size (the rest's unless given), "WAVE", then the chunks.
inline Bytes Riff(const std::vector<Bytes>& chunks, std::int64_t storedSize = -1) {
  Bytes rest = {'W', 'A', 'V', 'E'};
  for (const Bytes& chunk : chunks) rest.insert(rest.end(), chunk.begin(), chunk.end());
  Bytes file = {'R', 'I', 'F', 'F'};
  Put32(file,
        storedSize < 0 ? static_cast<std::uint32_t>(rest.size()) : static_cast<std::uint32_t>(storedSize));
  file.insert(file.end(), rest.begin(), rest.end());
  return file;
}

inline Bytes Samples(std::size_t count, std::uint8_t first = 1) {
  Bytes samples(count);
  for (std::size_t i = 0; i < count; ++i) samples[i] = static_cast<std::uint8_t>(first + i);
  return samples;
}

// A small valid file: 16-bit mono at 22,050 Hz with `sampleBytes` bytes.
inline Bytes SmallWav(std::size_t sampleBytes = 8) {
  return Riff({Chunk("fmt ", FormatBody(1, 1, 22050, 16)), Chunk("data", Samples(sampleBytes))});
}

}  // namespace audio_tests
