// Waiting for the next frame or a message with MsgWaitForMultipleObjectsEx.
#include "app/FrameWaiter.h"

namespace app {
namespace {

// Older headers lack the flag; systems before Windows 10 1803 refuse it, and then the plain
// timer serves.
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

}  // namespace

FrameWaiter::FrameWaiter() {
  timer_.reset(
      CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS));
  highResolution_ = timer_ != nullptr;
  if (!timer_) timer_.reset(CreateWaitableTimerW(nullptr, FALSE, nullptr));
}

void FrameWaiter::Wait(std::optional<double> secondsUntilFrame) {
  HANDLE timer = timer_.get();
  DWORD handles = 0;
  if (secondsUntilFrame) {
    if (*secondsUntilFrame <= 0) return;
    if (timer) {
      // Negative: relative, in 100 ns units; at least one unit.
      LARGE_INTEGER due;
      due.QuadPart = -static_cast<LONGLONG>(*secondsUntilFrame * 1e7 + 1);
      if (SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) handles = 1;
    }
  }
  // Without a timer that can be set the frame is waited for in milliseconds.
  DWORD timeout = INFINITE;
  if (secondsUntilFrame && handles == 0) timeout = static_cast<DWORD>(*secondsUntilFrame * 1000) + 1;
  // MWMO_INPUTAVAILABLE: a message already in the queue but seen by an earlier peek still
  // ends the wait.
  const DWORD woken = MsgWaitForMultipleObjectsEx(handles, handles ? &timer : nullptr, timeout, QS_ALLINPUT,
                                                  MWMO_INPUTAVAILABLE);
  if (handles) CancelWaitableTimer(timer);
  ++wakeUps_;
  // A message ends the wait with WAIT_OBJECT_0 + handles; the timer with WAIT_OBJECT_0.
  if (woken == WAIT_TIMEOUT || (handles && woken == WAIT_OBJECT_0)) ++clockWakeUps_;
}

}  // namespace app
