// Frames and device loss: a lost device skips frames without waiting, a resettable one goes
// through lost, Reset and reset, and a failed reset is tried again on a later frame.
#include "gfx/DeviceLifecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/recording/RecordingDevice.h"

namespace {

using gfx::recording::RecordingDevice;

// Notes every callback; on reset it creates a default-pool texture, on lost it releases it,
// as the program's resources do.
class NotingCallbacks : public gfx::DeviceCallbacks {
 public:
  // Both checks return true, so any adapter is accepted and the settings are left as they come.
  bool IsDeviceAcceptable(const gfx::AdapterInfo&) override { return true; }
  bool ModifyDeviceSettings(gfx::DeviceSettings&) override { return true; }
  // The device pointer is kept because OnDeviceReset, which Attach calls right after this, needs
  // it to create the texture.
  void OnDeviceCreated(gfx::Device& device) override {
    device_ = &device;
    events.push_back("created");
  }
  void OnFrameMove(double seconds) override {
    // The seconds are cut to a whole number, so a frame of 7.9 seconds is noted as "move 7".
    events.push_back("move " + std::to_string(static_cast<int>(seconds)));
  }
  bool OnFrameRender() override {
    events.push_back("render");
    return true;
  }
  void OnDeviceReset() override {
    // Each reset makes a fresh default-pool render target. While target still holds it, the device
    // refuses to reset, which the last test relies on.
    target = device_->CreateTexture(
        {.width = 4, .height = 4, .usage = gfx::UsageBit::RenderTarget, .pool = gfx::Pool::Default});
    events.push_back("reset");
  }
  void OnDeviceLost() override {
    // With keepTargetOnLoss set, the texture outlives the loss, and every later reset attempt
    // fails.
    if (!keepTargetOnLoss) target.reset();
    events.push_back("lost");
  }

  std::vector<std::string> events;
  gfx::TexturePtr target;
  bool keepTargetOnLoss = false;

 private:
  gfx::Device* device_ = nullptr;
};

class DeviceLifecycleTest : public ::testing::Test {
 protected:
  // Attach has already run created and reset here. Clearing the events makes each test see only
  // what its own frames cause.
  DeviceLifecycleTest() {
    lifecycle.Attach(device);
    callbacks.events.clear();
  }
  // Device resets and presents, in the order they were made.
  std::vector<std::string> DeviceCalls() const {
    std::vector<std::string> calls;
    // A DeviceReset record becomes "Reset" or "failed Reset" by its succeeded flag, and a
    // Presented record becomes "Present". Every other record is skipped.
    for (const auto& record : device.log().records()) {
      if (const auto* reset = std::get_if<gfx::recording::DeviceReset>(&record)) {
        calls.push_back(reset->succeeded ? "Reset" : "failed Reset");
      } else if (std::holds_alternative<gfx::recording::Presented>(record)) {
        calls.push_back("Present");
      }
    }
    return calls;
  }

  RecordingDevice device;
  NotingCallbacks callbacks;
  // This is declared after device and callbacks, so both are built before the constructor body
  // calls Attach.
  gfx::DeviceLifecycle lifecycle{callbacks};
};

TEST_F(DeviceLifecycleTest, AttachCreatesThenResetsAndFramesMoveRenderAndPresent) {
  // A second lifecycle is used because the fixture has already cleared the created and reset
  // events of its own.
  NotingCallbacks fresh;
  gfx::DeviceLifecycle other(fresh);
  other.Attach(device);
  EXPECT_EQ((std::vector<std::string>{"created", "reset"}), fresh.events);

  lifecycle.RenderFrame(7.9);
  EXPECT_EQ((std::vector<std::string>{"move 7", "render"}), callbacks.events);
  EXPECT_EQ((std::vector<std::string>{"Present"}), DeviceCalls());
}

TEST_F(DeviceLifecycleTest, ALostDeviceSkipsFramesUntilItCanBeResetThenResetsInOrder) {
  device.LoseDevice();
  lifecycle.RenderFrame(1);
  lifecycle.RenderFrame(2);
  EXPECT_TRUE(callbacks.events.empty()) << "nothing is called while the device is lost";
  EXPECT_TRUE(DeviceCalls().empty());
  // While the device cannot be reset, OnDeviceLost has not run yet, so the lifecycle does not
  // count as lost.
  EXPECT_FALSE(lifecycle.IsDeviceLost()) << "resources stay until the device can be reset";

  device.AllowReset();
  lifecycle.RenderFrame(3);
  // Within one frame, lost comes before reset, and both come before the frame's move and render.
  EXPECT_EQ((std::vector<std::string>{"lost", "reset", "move 3", "render"}), callbacks.events);
  EXPECT_EQ((std::vector<std::string>{"Reset", "Present"}), DeviceCalls());
  EXPECT_NE(nullptr, callbacks.target);
}

TEST_F(DeviceLifecycleTest, AFailedResetIsRetriedOnALaterFrameWithoutReleasingTwice) {
  device.AllowReset();
  // Frames 1 and 2 each try a reset and fail. OnDeviceLost runs only once, before the first try,
  // and frame 3's reset succeeds.
  device.FailNextResets(2);
  lifecycle.RenderFrame(1);
  lifecycle.RenderFrame(2);
  EXPECT_EQ((std::vector<std::string>{"lost"}), callbacks.events);
  EXPECT_TRUE(lifecycle.IsDeviceLost());
  lifecycle.RenderFrame(3);
  EXPECT_EQ((std::vector<std::string>{"lost", "reset", "move 3", "render"}), callbacks.events);
  EXPECT_EQ((std::vector<std::string>{"failed Reset", "failed Reset", "Reset", "Present"}), DeviceCalls());
}

TEST_F(DeviceLifecycleTest, AResourceKeptThroughLossBlocksTheResetEveryFrame) {
  callbacks.keepTargetOnLoss = true;
  device.AllowReset();
  for (int frame = 0; frame < 3; ++frame) lifecycle.RenderFrame(frame);
  // One reset is tried per frame and none is presented, because the kept texture blocks every
  // reset.
  EXPECT_EQ((std::vector<std::string>{"failed Reset", "failed Reset", "failed Reset"}), DeviceCalls());
  EXPECT_EQ((std::vector<std::string>{"lost"}), callbacks.events);
}

TEST_F(DeviceLifecycleTest, AForcedResetGoesThroughLossOnceAndPausedRenderingDoesNothing) {
  // ForceReset only marks the reset. The next frame does lost and reset before moving, and later
  // frames just move and render.
  lifecycle.ForceReset();
  lifecycle.RenderFrame(1);
  lifecycle.RenderFrame(2);
  EXPECT_EQ((std::vector<std::string>{"lost", "reset", "move 1", "render", "move 2", "render"}),
            callbacks.events);

  callbacks.events.clear();
  // While paused, a frame calls no callback at all.
  lifecycle.PauseRendering(true);
  lifecycle.RenderFrame(3);
  EXPECT_TRUE(callbacks.events.empty());
  lifecycle.PauseRendering(false);
  lifecycle.RenderFrame(4);
  EXPECT_EQ((std::vector<std::string>{"move 4", "render"}), callbacks.events);
}

}  // namespace
