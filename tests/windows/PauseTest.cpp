// The player while nothing of it can be seen: a program's window over the whole primary
// monitor, or a locked session, stops the frames within a second and they go on when it
// ends; meanwhile the loop sleeps. Also, not run by default, the loop's cost at each priority.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/DebugOutput.h"
#include "support/FakeDesktop.h"
#include "support/PlayerWindow.h"
#include "support/TestProcess.h"

namespace {

using testsupport::DebugOutput;
using testsupport::FakeDesktop;
using testsupport::TestProcess;
using testsupport::WaitUntil;

constexpr wchar_t kSettingsKey[] = L"Software\\Quillmarsh\\Vivistra Maker\\";

void PutSetting(const wchar_t* name, DWORD value) {
  RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, name, REG_DWORD, &value, sizeof(value));
}

std::unique_ptr<TestProcess> StartLoggingPlayer(const std::wstring& program) {
  SetEnvironmentVariableW(L"VIVISTRA_DEBUG_LOG", L"1");
  auto player = std::make_unique<TestProcess>(program, L"");
  SetEnvironmentVariableW(L"VIVISTRA_DEBUG_LOG", nullptr);
  return player;
}

// A program's borderless window over the whole primary monitor, in front.
class CoveringWindow {
 public:
  CoveringWindow()
      : window_(CreateWindowExW(0, L"STATIC", L"cover", WS_POPUP | WS_VISIBLE, 0, 0,
                                GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr)) {
    SetForegroundWindow(window_);
  }
  ~CoveringWindow() { Close(); }
  CoveringWindow(const CoveringWindow&) = delete;
  CoveringWindow& operator=(const CoveringWindow&) = delete;

  HWND handle() const { return window_; }
  void Close() {
    if (window_) DestroyWindow(window_);
    window_ = nullptr;
  }

 private:
  HWND window_;
};

class Pause : public ::testing::Test {
 protected:
  // The index of the first line from `from` on that contains `text`, once it has come.
  std::optional<std::size_t> WaitForLine(const std::string& text, std::size_t from, DWORD timeoutMs) {
    std::optional<std::size_t> found;
    WaitUntil(
        [&] {
          const auto lines = output->Lines(player->id());
          for (std::size_t i = from; i < lines.size(); ++i) {
            if (lines[i].find(text) != std::string::npos) {
              found = i;
              return true;
            }
          }
          return false;
        },
        timeoutMs);
    return found;
  }

  ULONGLONG ArrivalOf(std::size_t index) { return output->TimedLines(player->id()).at(index).arrivedMs; }

  std::string Log() {
    std::string log;
    for (const std::string& line : output->Lines(player->id())) log += line + "\n";
    return log;
  }

  std::optional<FakeDesktop> desktop;
  std::optional<DebugOutput> output;
  std::unique_ptr<TestProcess> player;
};

TEST_F(Pause, ACoveringWindowOrALockedSessionStopsTheFramesUntilItEnds) {
  PutSetting(L"Show dialog", 0);
  desktop.emplace();
  output.emplace();
  player = StartLoggingPlayer(testsupport::BinDirectory() + L"Vivistra.exe");
  const HWND window = testsupport::WaitForPlayerWindow(desktop->defView(), *player);
  ASSERT_NE(nullptr, window);
  WaitUntil([] { return false; }, 3000);
  SCOPED_TRACE(Log());

  // Covered: frames stop within a second, and start again within a second of its closing.
  CoveringWindow cover;
  ASSERT_NE(nullptr, cover.handle());
  const ULONGLONG covered = GetTickCount64();
  const auto paused = WaitForLine("pause causes: covered", 0, 3000);
  ASSERT_TRUE(paused) << "the covering window did not pause the frames\n" << Log();
  // The check runs 100 ms after the window events; the margin above the second is for a busy
  // machine's scheduling and the debug output's own delay.
  constexpr ULONGLONG kLatencyMs = 2000;
  EXPECT_LE(ArrivalOf(*paused), covered + kLatencyMs);
  WaitUntil([] { return false; }, 2500);
  cover.Close();
  const ULONGLONG uncovered = GetTickCount64();
  const auto resumed = WaitForLine("pause causes: none", *paused, 3000);
  ASSERT_TRUE(resumed) << "frames did not start again after the cover closed\n" << Log();
  EXPECT_LE(ArrivalOf(*resumed), uncovered + kLatencyMs);

  // Locked and unlocked, as the session notifications tell it.
  const HWND watch = testsupport::FindProcessWindow(player->id(), L"VivistraShellWatch");
  ASSERT_NE(nullptr, watch);
  PostMessageW(watch, WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 0);
  const auto locked = WaitForLine("pause causes: locked", *resumed, 3000);
  ASSERT_TRUE(locked) << Log();
  WaitUntil([] { return false; }, 1500);
  PostMessageW(watch, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 0);
  const auto unlocked = WaitForLine("pause causes: none", *locked, 3000);
  ASSERT_TRUE(unlocked) << Log();

  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(std::optional<DWORD>(0), player->WaitForExit(10000));

  // Not one frame while stopped, and the loop slept: it woke for messages only (how many the
  // desktop's windows send is not the player's to decide), never by its clock.
  const testsupport::StoppedSpans stopped = testsupport::ReadStoppedSpans(output->Lines(player->id()));
  EXPECT_GT(stopped.seconds, 3.0);
  EXPECT_EQ(0, stopped.frames);
  EXPECT_EQ(0, stopped.clockWakeUps) << "the loop polled while paused";
}

// The loop's cost, for the notes: wake-ups a second and CPU time a minute of the player while
// playing, covered and suspended, at each priority. Not part of the suite; run it with
//   scripts/wine build/windows/bin/startup_tests.exe --gtest_also_run_disabled_tests
//   --gtest_filter='LoopCost.*'
// A second build of the player copied to bin/before/ (with its common_res.dll) is measured in
// the same run, for a comparison.
struct Cost {
  double wakeUpsPerSecond = 0;
  double cpuMsPerMinute = 0;
};

// CPU time of the running player as Linux counts it, through Wine's Z: drive (Wine's own
// process times of another process do not tell playing from paused): user and system time of
// every process whose command line names Vivistra.exe. One player runs at a time here.
double PlayerCpuMs() {
  namespace fs = std::filesystem;
  double ticks = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(L"Z:\\proc", error)) {
    const std::wstring name = entry.path().filename().wstring();
    if (name.empty() ||
        !std::all_of(name.begin(), name.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
      continue;
    std::ifstream cmdline(entry.path() / L"cmdline", std::ios::binary);
    const std::string command((std::istreambuf_iterator<char>(cmdline)), std::istreambuf_iterator<char>());
    if (command.find("Vivistra.exe") == std::string::npos) continue;
    std::ifstream statFile(entry.path() / L"stat");
    const std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    // After the command's closing parenthesis: field 3 (the state) on, utime and stime are 14 and 15.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(stat.substr(close + 1));
    std::string skipped;
    for (int field = 3; field <= 13; ++field) fields >> skipped;
    double user = 0, system = 0;
    fields >> user >> system;
    ticks += user + system;
  }
  return ticks * 10.0;  // 100 ticks a second
}

Cost Measure(DebugOutput& output, TestProcess& player, DWORD seconds) {
  const ULONGLONG start = GetTickCount64();
  const double cpuBefore = PlayerCpuMs();
  WaitUntil([] { return false; }, seconds * 1000);
  const double cpu = PlayerCpuMs() - cpuBefore;
  const ULONGLONG end = GetTickCount64();
  // The loop's lines that were written within the span (each covers the second before it).
  std::vector<std::string> lines;
  for (const auto& line : output.TimedLines(player.id())) {
    if (line.arrivedMs > start + 1000 && line.arrivedMs <= end) lines.push_back(line.text);
  }
  double wakeUps = 0, spanSeconds = 0;
  for (const auto& span : testsupport::ReadLoopSpans(lines)) {
    wakeUps += span.wakeUps;
    spanSeconds += span.seconds;
  }
  return {spanSeconds > 0 ? wakeUps / spanSeconds : 0, cpu * 60000.0 / static_cast<double>(end - start)};
}

TEST(LoopCost, DISABLED_WakeUpsAndCpuTimeAtEachPriority) {
  std::vector<std::pair<std::string, std::wstring>> builds = {{"this", L"Vivistra.exe"}};
  if (GetFileAttributesW((testsupport::BinDirectory() + L"before\\Vivistra.exe").c_str()) !=
      INVALID_FILE_ATTRIBUTES) {
    builds.insert(builds.begin(), {"before", L"before\\Vivistra.exe"});
  }
  constexpr DWORD kSeconds = 8;
  PutSetting(L"Show dialog", 0);
  std::string table = "build   priority  state      wake-ups/s  CPU ms/min\n";
  for (const int sleepTime : {0, 1, 2}) {
    PutSetting(L"\"Sleep time\"", static_cast<DWORD>(sleepTime));
    for (const auto& [name, program] : builds) {
      FakeDesktop desktop;
      DebugOutput output;
      auto player = StartLoggingPlayer(testsupport::BinDirectory() + program);
      const HWND window = testsupport::WaitForPlayerWindow(desktop.defView(), *player);
      ASSERT_NE(nullptr, window);
      WaitUntil([] { return false; }, 4000);
      auto row = [&](const char* state, const Cost& cost) {
        char line[128];
        std::snprintf(line, sizeof line, "%-7s %-9s %-10s %10.1f  %10.0f\n", name.c_str(),
                      sleepTime == 0   ? "high"
                      : sleepTime == 1 ? "normal"
                                       : "low",
                      state, cost.wakeUpsPerSecond, cost.cpuMsPerMinute);
        table += line;
      };
      row("playing", Measure(output, *player, kSeconds));
      {
        CoveringWindow cover;
        WaitUntil([] { return false; }, 1500);
        row("covered", Measure(output, *player, kSeconds));
      }
      WaitUntil([] { return false; }, 1500);
      PostMessageW(window, WM_USER + 2, 0, 0);  // suspend
      WaitUntil([] { return false; }, 1500);
      row("suspended", Measure(output, *player, kSeconds));
      PostMessageW(window, WM_USER + 3, 0, 0);  // resume
      WaitUntil([] { return false; }, 1000);
      PostMessageW(window, WM_CLOSE, 0, 0);
      EXPECT_EQ(std::optional<DWORD>(0), player->WaitForExit(10000));
    }
  }
  PutSetting(L"\"Sleep time\"", 1);
  std::printf("%s", table.c_str());
  RecordProperty("table", table);
}

}  // namespace
