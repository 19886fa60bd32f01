// The frame interval and the sound volumes derived from the settings, including stored values
// out of their ranges.
#include "app/SettingsValues.h"

#include <gtest/gtest.h>

#include <climits>

namespace app {
namespace {

TEST(SettingsValues, FrameIntervalPerPriorityWithOutOfRangeClamped) {
  struct Case {
    int sleepTime;
    int intervalMs;
  };
  const Case cases[] = {
      {0, 10},  {1, 30},  {2, 60},                                               // High, Normal, Low
      {-1, 10}, {-5, 10}, {INT_MIN, 10}, {3, 60}, {1000000, 60}, {INT_MAX, 60},  // hand-edited
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.intervalMs, FrameIntervalMs(c.sleepTime)) << "sleep time " << c.sleepTime;
}

TEST(SettingsValues, VolumesFollowTheSettingAndMuteSilences) {
  struct Case {
    bool mute;
    int volume;
    int primary;
    int background;
  };
  const Case cases[] = {
      {false, 100, 0, 0},
      {false, 0, -5000, -4000},
      // Out of range: the nearest end of 0..100.
      {false, -20, -5000, -4000},
      {false, INT_MIN, -5000, -4000},
      {false, 101, 0, 0},
      {false, INT_MAX, 0, 0},
      // Muted: silence whatever the volume.
      {true, 100, -10000, -10000},
      {true, 0, -10000, -10000},
      {true, 250, -10000, -10000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.primary, PrimaryBufferVolume(c.mute, c.volume))
        << "mute " << c.mute << " volume " << c.volume;
    EXPECT_EQ(c.background, BackgroundAudioVolume(c.mute, c.volume))
        << "mute " << c.mute << " volume " << c.volume;
  }
}

TEST(SettingsValues, BackgroundVolumeIsExactOverTheWholeRange) {
  // The scaling by 0.4 goes through floating point; truncation must not lose a unit anywhere.
  for (int volume = 0; volume <= 100; ++volume) {
    EXPECT_EQ(40 * (volume - 100), BackgroundAudioVolume(false, volume)) << "volume " << volume;
    EXPECT_EQ(50 * (volume - 100), PrimaryBufferVolume(false, volume)) << "volume " << volume;
  }
}

}  // namespace
}  // namespace app
