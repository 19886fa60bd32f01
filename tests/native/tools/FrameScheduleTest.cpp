// The render tool's clock: 30 ms steps from 0, the wanted time itself as the last step, and
// a wanted time on the 30 ms grid being that grid frame.
#include "tools/render/FrameSchedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace render {
namespace {

std::vector<double> Steps(FrameSchedule& clock, double until) {
  std::vector<double> steps;
  clock.AdvanceTo(until, [&](double t) { steps.push_back(t); });
  return steps;
}

TEST(FrameSchedule, StepsEvery30MsAndLandsOnTheWantedTime) {
  FrameSchedule clock;
  EXPECT_EQ((std::vector<double>{0.0}), Steps(clock, 0.0));
  const std::vector<double> steps = Steps(clock, 0.1);
  EXPECT_EQ((std::vector<double>{0.03, 0.06, 0.09, 0.1}), steps);
  // The grid goes on after the wanted time, not from it.
  EXPECT_EQ((std::vector<double>{0.12, 0.15}), Steps(clock, 0.15));
  // A time on the grid is stepped once.
  EXPECT_EQ((std::vector<double>{0.18}), Steps(clock, 0.18));
  EXPECT_TRUE(Steps(clock, 0.18).empty());
  EXPECT_TRUE(Steps(clock, 0.05).empty());
}

TEST(FrameSchedule, ALongRunDoesNotDriftAndEndsExactly) {
  FrameSchedule clock;
  const std::vector<double> steps = Steps(clock, 12.01);
  // 0 .. 12.00 on the grid (401 frames), then 12.01.
  ASSERT_EQ(402u, steps.size());
  EXPECT_DOUBLE_EQ(12.0, steps[400]);
  EXPECT_EQ(12.01, steps.back());
  for (std::size_t i = 1; i < steps.size(); ++i) {
    ASSERT_LT(steps[i - 1], steps[i]) << i;
    ASSERT_LE(steps[i] - steps[i - 1], 0.03 + 1e-9) << i;
  }
}

TEST(FrameSchedule, WantedTimesOnTheGridAddNoSteps) {
  FrameSchedule direct;
  const std::vector<double> alone = Steps(direct, 3.0);
  FrameSchedule stopping;
  std::vector<double> withStops;
  for (double until : {0.0, 1.5, 3.0}) {
    for (double t : Steps(stopping, until)) withStops.push_back(t);
  }
  EXPECT_EQ(alone, withStops);
  EXPECT_EQ(101u, alone.size());
}

}  // namespace
}  // namespace render
