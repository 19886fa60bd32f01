// Our WAV reader on files made chunk by chunk: the layouts it must accept, the formats it
// refuses, and sizes that claim more than the file holds.
#include <gtest/gtest.h>

#include "audio/WavBytes.h"
#include "audio/WavReader.h"

namespace {

using namespace audio_tests;

struct Accepted {
  const char* name;
  Bytes file;
  audio::WaveFormat format;
  Bytes samples;
};

class WavReaderAccepts : public testing::TestWithParam<Accepted> {};

TEST_P(WavReaderAccepts, FormatAndSamples) {
  const Accepted& c = GetParam();
  const audio::WavResult result = audio::ReadWav(c.file);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(c.format, result.wav.format);
  EXPECT_EQ(c.samples, Bytes(result.wav.samples.begin(), result.wav.samples.end()));
}

const audio::WaveFormat kMono16{1, 22050, 16};
const audio::WaveFormat kStereo16{2, 44100, 16};

INSTANTIATE_TEST_SUITE_P(
    Layouts, WavReaderAccepts,
    testing::Values(
        Accepted{"Fmt16", Riff({Chunk("fmt ", FormatBody(1, 1, 22050, 16)), Chunk("data", Samples(8))}),
                 kMono16, Samples(8)},
        // The 18-byte form ends with cbSize; the 16-byte one must not be read past its end.
        Accepted{"Fmt18", Riff({Chunk("fmt ", FormatBody(1, 2, 44100, 16, true)), Chunk("data", Samples(8))}),
                 kStereo16, Samples(8)},
        // An odd chunk before "fmt " is followed by a pad byte that is not a chunk of its own.
        Accepted{"OddChunkPadded",
                 Riff({Chunk("LIST", Samples(5)), Chunk("fmt ", FormatBody(1, 1, 8000, 8)),
                       Chunk("data", Samples(6))}),
                 audio::WaveFormat{1, 8000, 8}, Samples(6)},
        Accepted{"FmtAfterData",
                 Riff({Chunk("data", Samples(8)), Chunk("fmt ", FormatBody(1, 1, 22050, 16))}), kMono16,
                 Samples(8)},
        Accepted{"Extensible", Riff({Chunk("fmt ", ExtensibleBody(2, 44100, 16)), Chunk("data", Samples(8))}),
                 kStereo16, Samples(8)},
        // A data size past the end counts the bytes present, then whole 4-byte blocks only.
        Accepted{"DataSizePastTheEnd",
                 Riff({Chunk("fmt ", FormatBody(1, 2, 44100, 16)), Chunk("data", Samples(10), 0xFFFFFFF0)}),
                 kStereo16, Samples(8)},
        Accepted{"RiffSizePastTheEnd",
                 Riff({Chunk("fmt ", FormatBody(1, 1, 22050, 16)), Chunk("data", Samples(8))}, 0xFFFFFFFF),
                 kMono16, Samples(8)},
        Accepted{"PartialBlockCut",
                 Riff({Chunk("fmt ", FormatBody(1, 2, 44100, 16)), Chunk("data", Samples(10))}), kStereo16,
                 Samples(8)},
        Accepted{"EdgeRates", Riff({Chunk("fmt ", FormatBody(1, 1, 100, 8)), Chunk("data", Samples(4))}),
                 audio::WaveFormat{1, 100, 8}, Samples(4)}),
    [](const testing::TestParamInfo<Accepted>& info) { return info.param.name; });

struct Refused {
  const char* name;
  Bytes file;
};

class WavReaderRefuses : public testing::TestWithParam<Refused> {};

TEST_P(WavReaderRefuses, WithAReason) {
  const audio::WavResult result = audio::ReadWav(GetParam().file);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, WavReaderRefuses,
    testing::Values(
        Refused{"Empty", {}}, Refused{"NotRiff", Bytes{'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        Refused{"NoFmt", Riff({Chunk("data", Samples(8))})},
        Refused{"NoData", Riff({Chunk("fmt ", FormatBody(1, 1, 22050, 16))})},
        // A "data" chunk beyond the RIFF size is not part of the file.
        Refused{"DataOutsideRiff",
                Riff({Chunk("fmt ", FormatBody(1, 1, 22050, 16)), Chunk("data", Samples(8))}, 4 + 24)},
        Refused{"Adpcm", Riff({Chunk("fmt ", FormatBody(2, 1, 22050, 4)), Chunk("data", Samples(8))})},
        Refused{"ExtensibleFloat",
                Riff({Chunk("fmt ", ExtensibleBody(1, 22050, 16, 3)), Chunk("data", Samples(8))})},
        Refused{"ShortFmt", Riff({Chunk("fmt ", Samples(14)), Chunk("data", Samples(8))})},
        Refused{"ThreeChannels",
                Riff({Chunk("fmt ", FormatBody(1, 3, 22050, 16)), Chunk("data", Samples(12))})},
        Refused{"TwentyFourBits",
                Riff({Chunk("fmt ", FormatBody(1, 1, 22050, 24)), Chunk("data", Samples(12))})},
        Refused{"RateTooLow", Riff({Chunk("fmt ", FormatBody(1, 1, 99, 16)), Chunk("data", Samples(8))})},
        Refused{"RateTooHigh",
                Riff({Chunk("fmt ", FormatBody(1, 1, 200001, 16)), Chunk("data", Samples(8))})},
        Refused{"FewerThanFourSampleBytes",
                Riff({Chunk("fmt ", FormatBody(1, 1, 22050, 16)), Chunk("data", Samples(2))})},
        // Cut to whole stereo blocks, three bytes are no block at all.
        Refused{"NoWholeBlock",
                Riff({Chunk("fmt ", FormatBody(1, 2, 22050, 16)), Chunk("data", Samples(3))})}),
    [](const testing::TestParamInfo<Refused>& info) { return info.param.name; });

}  // namespace
