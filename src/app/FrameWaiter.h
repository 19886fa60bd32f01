// The message loop's wait between frames: until the next frame is due or a message arrives,
// on a waitable timer (a high-resolution one where the system has it), never by polling.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace app {

class FrameWaiter {
 public:
  FrameWaiter();

  // Returns once a message is in the thread's queue, or when `secondsUntilFrame` have passed
  // (at once when that is not positive). Without a due time (frames stopped, or no clock to
  // time them by) it returns only for a message.
  void Wait(std::optional<double> secondsUntilFrame);

  // Returns from Wait so far: the loop's own wake-ups, for the debug log; and of those, the
  // ones the clock caused (the frame came due) rather than a message.
  std::uint64_t wakeUps() const { return wakeUps_; }
  std::uint64_t clockWakeUps() const { return clockWakeUps_; }
  bool highResolution() const { return highResolution_; }

 private:
  struct HandleCloser {
    void operator()(HANDLE handle) const noexcept { CloseHandle(handle); }
  };

  std::unique_ptr<void, HandleCloser> timer_;
  bool highResolution_ = false;
  std::uint64_t wakeUps_ = 0;
  std::uint64_t clockWakeUps_ = 0;
};

}  // namespace app
