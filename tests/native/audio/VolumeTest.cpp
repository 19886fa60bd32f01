// The volume scales: master volume and mute, background audio, a sound's own volume and pan,
// and the clamps that keep documents and settings out of range from wrapping or being refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "audio/Volume.h"

namespace {

struct Case {
  std::int64_t input;
  std::int32_t master, background, sound, pan;
};

TEST(Volume, Scales) {
  const Case cases[] = {
      {0, -5000, -4000, -5000, -5000},
      {37, -3150, -2520, -3150, -1300},
      {50, -2500, -2000, -2500, 0},
      {100, 0, 0, 0, 5000},
      // Out of range: stored values are unsigned, so a large one must not wrap round.
      {101, 0, 0, 0, 5000},
      {std::numeric_limits<std::uint32_t>::max(), 0, 0, 0, 5000},
      {-1, -5000, -4000, -5000, -5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(c.master, audio::MasterVolume(c.input, false));
    EXPECT_EQ(c.background, audio::BackgroundVolume(c.input, false));
    EXPECT_EQ(c.sound, audio::SoundVolume(c.input));
    EXPECT_EQ(c.pan, audio::SoundPan(c.input));
  }
  EXPECT_EQ(-3500, audio::SoundVolume(30));
  EXPECT_EQ(3000, audio::SoundPan(80));
}

TEST(Volume, MuteSilencesWhateverTheVolume) {
  for (const std::int64_t volume : {0, 50, 100, 1000}) {
    EXPECT_EQ(-10000, audio::MasterVolume(volume, true));
    EXPECT_EQ(-10000, audio::BackgroundVolume(volume, true));
  }
}

}  // namespace
