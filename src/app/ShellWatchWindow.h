// A hidden top-level window of the player's: it hears what the shell broadcasts to top-level
// windows only ("TaskbarCreated" when the taskbar starts again; the player window is a child
// and never gets it), and it owns the tray's popup menu while it is open.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

namespace app {

class ShellWatchWindow {
 public:
  // A hook sees every message first; true means handled (the window answers 0).
  using Hook = std::function<bool(UINT message, WPARAM wParam, LPARAM lParam)>;

  ShellWatchWindow() = default;
  ~ShellWatchWindow();
  ShellWatchWindow(const ShellWatchWindow&) = delete;
  ShellWatchWindow& operator=(const ShellWatchWindow&) = delete;

  // Creates the window once; false when it cannot be created.
  bool Create();
  HWND window() const { return window_; }

  void AddHook(Hook hook) { hooks_.push_back(std::move(hook)); }
  // Called when "TaskbarCreated" arrives.
  void OnTaskbarCreated(std::function<void()> handler) { taskbarCreated_ = std::move(handler); }

  // Shows `popup` at `where` and waits for the user's choice: the command id, 0 when the menu was
  // closed without one. The window comes to the foreground first, so that a click anywhere else
  // closes the menu.
  UINT TrackMenu(HMENU popup, POINT where);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  UINT taskbarCreatedMessage_ = 0;
  std::vector<Hook> hooks_;
  std::function<void()> taskbarCreated_;
};

}  // namespace app
