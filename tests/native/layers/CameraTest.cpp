// The camera at run time: its clock, the drift's rests and moves drawn from the generator, the
// eased glide between them, and the camera matrix it leaves in the render context.
#include <gtest/gtest.h>

#include <cmath>

#include "base/CrtRandom.h"
#include "layers/DSM_Camera.h"
#include "resources/RenderContext.h"

namespace {

using resources::RenderContext;
using resources::TheRenderContext;

enum { kXStart, kXTarget, kYStart, kYTarget, kSegmentStart, kSegmentEnd };

class CameraTest : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = TheRenderContext();
    // A 400 x 300 picture stretched over an 800 x 600 target: no margins, so the pan can be
    // read back from the camera's translation.
    RenderContext& context = TheRenderContext();
    context = RenderContext();
    context.mode = 1;
    context.pictureWidth = 400;
    context.pictureHeight = 300;
    context.pictureToTarget = base::MatrixScaling(2, 2, 1);
    context.camera = base::MatrixScaling(3, 3, 3);  // so that writing the identity shows
    base::SRand(1234);
  }
  void TearDown() override { TheRenderContext() = saved_; }

  // The pan the camera wrote, from bx = ox * (px + 1) for a picture without margins.
  static float PanX() {
    const RenderContext& context = TheRenderContext();
    const float ox = (1 - context.zoom) * 400.0f / (2 * context.zoom);
    return context.bx / ox - 1;
  }

  // Runs the player's clock from `from` to `to` in frames of `step` seconds.
  static void Run(DSM_Camera& camera, float from, float to, float step) {
    for (float t = from; t <= to; t += step) camera.FrameMove(t);
  }

  RenderContext saved_;
};

TEST_F(CameraTest, WithoutTheMotionFlagTheCameraIsTheIdentityWhateverTheZoom) {
  for (unsigned zoom : {50u, 120u, 300u}) {
    SCOPED_TRACE(zoom);
    DSM_Camera camera;
    camera.zoom.SetValue(zoom, nullptr);
    camera.StartMotion();
    TheRenderContext().camera = base::MatrixScaling(3, 3, 3);
    Run(camera, 0.0f, 3.0f, 0.1f);
    EXPECT_EQ(base::MatrixIdentity(), TheRenderContext().camera);
    EXPECT_EQ(1.0f, TheRenderContext().zoom);
  }
}

TEST_F(CameraTest, ASlideNeverMadeCurrentDoesNotMove) {
  DSM_Camera camera;
  camera.motion.SetValueQuietly(1);
  Run(camera, 0.0f, 20.0f, 0.1f);
  EXPECT_EQ(base::MatrixIdentity(), TheRenderContext().camera);
  for (float value : camera.motionState) EXPECT_EQ(0.0f, value);
}

TEST_F(CameraTest, StartMotionZeroesTheDriftAndTellsWhetherItWasRunning) {
  DSM_Camera camera;
  camera.motion.SetValueQuietly(1);
  EXPECT_FALSE(camera.StartMotion());
  EXPECT_EQ(1, camera.running.Value());
  Run(camera, 0.0f, 3.0f, 0.1f);
  EXPECT_NE(0.0f, camera.motionState[kSegmentEnd]);
  EXPECT_TRUE(camera.StartMotion());
  for (float value : camera.motionState) EXPECT_EQ(0.0f, value);
}

TEST_F(CameraTest, ClockAdvancesBySpeedAndNeverBackwards) {
  DSM_Camera camera;
  camera.speed.SetValue(100, nullptr);  // 2.0
  camera.FrameMove(10.0f);
  const double afterFirst = camera.speed.AccumulatedTime();
  EXPECT_NEAR(0.4, afterFirst, 1e-6) << "a jump counts as 0.2 seconds, times the speed";
  camera.FrameMove(5.0f);
  EXPECT_EQ(0.0, camera.speed.LastStep());
  EXPECT_EQ(afterFirst, camera.speed.AccumulatedTime());
  camera.FrameMove(5.1f);
  EXPECT_NEAR(0.2, camera.speed.LastStep(), 1e-5);
}

TEST_F(CameraTest, SegmentsAreRestsOfHalfASecondOrMovesOfFiveToSevenSeconds) {
  DSM_Camera camera;
  camera.motion.SetValueQuietly(1);
  camera.StartMotion();
  base::CrtRandom predicted(1234);
  int rests = 0, moves = 0;
  float lastStart = -1.0f;
  float x = 0.0f, y = 0.0f;  // the first segment starts from the centre
  for (float t = 0.0f; t < 200.0f; t += 0.05f) {
    camera.FrameMove(t);
    const float* state = camera.motionState;
    if (state[kSegmentStart] == lastStart) continue;
    lastStart = state[kSegmentStart];
    SCOPED_TRACE(testing::Message() << "segment at " << lastStart);
    EXPECT_EQ(x, state[kXStart]);
    EXPECT_EQ(y, state[kYStart]);
    const float length = state[kSegmentEnd] - state[kSegmentStart];
    if (predicted.Next() % 2 == 0) {
      ++rests;
      EXPECT_NEAR(0.5f, length, 1e-4f);
    } else {
      ++moves;
      x = 2.0f * predicted.Next() / 32767 - 1;
      y = 2.0f * predicted.Next() / 32767 - 1;
      const float expectedLength = 5.0f + 2.0f * predicted.Next() / 32767;
      EXPECT_NEAR(expectedLength, length, 1e-4f);
      EXPECT_GE(length, 5.0f - 1e-4f);
      EXPECT_LE(length, 7.0f + 1e-4f);
    }
    EXPECT_EQ(x, state[kXTarget]);
    EXPECT_EQ(y, state[kYTarget]);
  }
  EXPECT_GT(rests, 3);
  EXPECT_GT(moves, 3);
}

TEST_F(CameraTest, GlidesWithEasedStartsAndStopsAtTheZoom) {
  DSM_Camera camera;
  camera.motion.SetValueQuietly(1);
  camera.zoom.SetValue(150, nullptr);
  camera.StartMotion();
  float previous = 0.0f;
  int framesInMoves = 0;
  for (float t = 0.0f; t < 120.0f; t += 0.02f) {
    camera.FrameMove(t);
    SCOPED_TRACE(t);
    ASSERT_NEAR(1.5f, TheRenderContext().zoom, 1e-6f);
    const float* state = camera.motionState;
    const float pan = PanX();
    // No jumps, also where one segment hands over to the next: a move of at most 2 over at
    // least 5 seconds, eased, covers less than 0.013 in a 0.02-second frame.
    ASSERT_LT(std::abs(pan - previous), 0.013f);
    previous = pan;
    const float length = state[kSegmentEnd] - state[kSegmentStart];
    if (length < 1.0f) continue;
    ++framesInMoves;
    const double progress = (camera.speed.AccumulatedTime() - state[kSegmentStart]) / length;
    const double eased = (1 - std::cos(3.14159265358979 * progress)) / 2;
    ASSERT_NEAR(state[kXStart] + eased * (state[kXTarget] - state[kXStart]), pan, 1e-3);
  }
  EXPECT_GT(framesInMoves, 1000);
}

}  // namespace
