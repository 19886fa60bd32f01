// The message loop's wait: it sleeps until the frame is due or a message comes, and with no
// frame due it wakes only for messages.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/FrameWaiter.h"

namespace {

double Now() {
  LARGE_INTEGER counter, frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Drops whatever the thread's queue holds, so each case starts with an empty one.
void EmptyQueue() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
}

TEST(FrameWaiter, WaitsUntilEachFrameIsDueAndNoLonger) {
  struct Case {
    int intervalMs;
  };
  const Case cases[] = {{10}, {30}, {60}};
  app::FrameWaiter waiter;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.intervalMs << " ms");
    EmptyQueue();
    // The loop's own schedule: frames at fixed times, waited for one by one.
    const double interval = c.intervalMs * 0.001;
    const double start = Now();
    double next = start + interval;
    int frames = 0;
    while (Now() < start + 0.6) {
      waiter.Wait(next - Now());
      if (Now() >= next) {
        ++frames;
        next += interval;
      }
    }
    const int expected = static_cast<int>(0.6 / interval);
    EXPECT_GE(frames, expected - 2) << "frames came late";
    EXPECT_LE(frames, expected + 1);
    // The waits end at the due time, not much earlier: few wake-ups beyond one a frame.
  }
  EXPECT_LE(waiter.wakeUps(), static_cast<std::uint64_t>(60 + 20 + 10) * 3 / 2)
      << "the wait polls instead of sleeping until the frame";
  // No message came: the clock ended every wait.
  EXPECT_EQ(waiter.wakeUps(), waiter.clockWakeUps());
}

TEST(FrameWaiter, WithoutAFrameDueItSleepsUntilAMessageComes) {
  EmptyQueue();
  app::FrameWaiter waiter;
  const DWORD thread = GetCurrentThreadId();
  std::thread poster([thread] {
    Sleep(1500);
    PostThreadMessageW(thread, WM_APP, 0, 0);
  });
  const double start = Now();
  while (Now() < start + 5) {
    waiter.Wait(std::nullopt);
    MSG message;
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) && message.message == WM_APP) break;
  }
  const double waited = Now() - start;
  poster.join();
  EXPECT_GE(waited, 1.4) << "woke before the message";
  EXPECT_LT(waited, 2.5) << "the message did not end the wait";
  // 1.5 seconds: at most two wake-ups a second, the message's among them; none by the clock.
  EXPECT_LE(waiter.wakeUps(), 3u);
  EXPECT_EQ(0u, waiter.clockWakeUps());
}

TEST(FrameWaiter, AMessageEndsTheWaitForADistantFrame) {
  EmptyQueue();
  app::FrameWaiter waiter;
  PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
  const double start = Now();
  waiter.Wait(5.0);
  EXPECT_LT(Now() - start, 0.5);
  EmptyQueue();
}

}  // namespace
