// The frame clock runs on the high-resolution counter and stands still while paused.
#include "gfx/d3d9/GlobalTimer.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

TEST(GlobalTimer, RunsStandsStillWhilePausedAndGoesOnFromThere) {
  gfx::d3d9::GlobalTimer timer;
  const double start = timer.Seconds();
  Sleep(30);
  const double running = timer.Seconds();
  EXPECT_GE(running - start, 0.02);

  timer.Pause();
  const double paused = timer.Seconds();
  Sleep(60);
  EXPECT_EQ(paused, timer.Seconds()) << "a paused clock must not move";
  timer.Pause();  // pausing twice changes nothing
  EXPECT_EQ(paused, timer.Seconds());

  timer.Resume();
  // The pause is skipped: the clock continues close to where it stood.
  EXPECT_LT(timer.Seconds() - paused, 0.04);
  Sleep(30);
  EXPECT_GT(timer.Seconds(), paused + 0.02);
}

}  // namespace
