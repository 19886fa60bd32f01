// A stand-in for the shell's taskbar: a top-level "Shell_TrayWnd" that records every
// notification-icon call that reaches it, answers each as the test says, can be restarted,
// and broadcasts "TaskbarCreated" as a starting taskbar does.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// One Shell_NotifyIconW call as the taskbar receives it.
struct NotifyCall {
  DWORD code = 0;  // NIM_ADD, NIM_MODIFY, NIM_DELETE, ...
  std::uint32_t window = 0;
  UINT id = 0;
  UINT flags = 0;
  UINT callbackMessage = 0;
  std::wstring tip;
  std::wstring info;
  std::wstring infoTitle;
  bool accepted = true;
};

// Lives on the calling thread, which must serve its messages while others call it (the waits
// of TestProcess do). Being created after Wine's own taskbar window, it is the one the shell
// functions find first.
class FakeTaskbar {
 public:
  FakeTaskbar();
  ~FakeTaskbar();
  FakeTaskbar(const FakeTaskbar&) = delete;
  FakeTaskbar& operator=(const FakeTaskbar&) = delete;

  const std::vector<NotifyCall>& calls() const { return calls_; }
  // The calls with `code`, in order.
  std::vector<NotifyCall> CallsWith(DWORD code) const;
  // The next `count` calls are answered FALSE (the shell call then fails).
  void RefuseNext(int count) { refuse_ = count; }
  // Ends the window and creates a new one, as when explorer restarts; then broadcasts.
  void Restart();
  // Tells every top-level window that a taskbar has started.
  static void BroadcastTaskbarCreated();

  HWND window() const { return window_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
  void Create();
  LRESULT OnCopyData(const COPYDATASTRUCT& data);

  HWND window_ = nullptr;
  std::vector<NotifyCall> calls_;
  int refuse_ = 0;
};

}  // namespace testsupport
