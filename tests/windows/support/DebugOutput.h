// What other processes write with OutputDebugString, collected through the system's debug
// output buffer while the collector lives; and the player's message-loop lines read from it.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct DebugLine {
  DWORD processId = 0;
  ULONGLONG arrivedMs = 0;  // GetTickCount64 when the line was read
  std::string text;
};

class DebugOutput {
 public:
  DebugOutput();
  ~DebugOutput();
  DebugOutput(const DebugOutput&) = delete;
  DebugOutput& operator=(const DebugOutput&) = delete;

  // The texts of one process's lines so far, in order.
  std::vector<std::string> Lines(DWORD processId);
  // The same with their arrival times.
  std::vector<DebugLine> TimedLines(DWORD processId);

 private:
  static constexpr DWORD kSize = 4096;
  void Read();

  HANDLE bufferReady_, dataReady_, mapping_;
  const char* view_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<DebugLine> lines_;
  std::thread reader_;
};

// The player's "message loop: W wake-ups (C by the clock) in S s, frames stopped|playing, F
// frames" lines.
struct LoopSpan {
  double wakeUps = 0, clockWakeUps = 0, seconds = 0, frames = 0;
  bool stopped = false;
};
std::vector<LoopSpan> ReadLoopSpans(const std::vector<std::string>& lines);

// The stopped spans added up.
struct StoppedSpans {
  double wakeUps = 0, clockWakeUps = 0, seconds = 0, frames = 0;
};
StoppedSpans ReadStoppedSpans(const std::vector<std::string>& lines);

}  // namespace testsupport
