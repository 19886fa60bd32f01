// The process spine: hand-off from a running instance, start-up, the frame scheduler inside
// the message loop, the player window's messages, suspend and resume.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "app/OleSession.h"
#include "app/PauseWatch.h"
#include "app/SettingsStore.h"
#include "desktop/DesktopHost.h"

namespace app {

// Messages another process may send to the player window.
inline constexpr UINT kTrayIconMessage = WM_USER + 1;  // 1025
inline constexpr UINT kSuspendMessage = WM_USER + 2;   // 1026
inline constexpr UINT kResumeMessage = WM_USER + 3;    // 1027

// True only for the exact argument "-d", which the autorun entry passes: start-up then waits
// five seconds for the shell to settle after log-on.
bool IsDelayedStart(const char* commandLine);

class Application {
 public:
  Application();

  // The entry point: 0 after a normal exit, 1 when start-up failed.
  int Run(HINSTANCE instance, const char* commandLine);

  bool StartApplication(HWND window, HINSTANCE instance);
  void ScheduleFrames(HWND window);
  void FrameTick();
  void StopPlayback();
  void Suspend();
  void Resume();
  // A display change (or a new work area): the player window takes the size its rule gives
  // for the displays as they are now, and the player follows.
  void FollowDisplays();
  // Frames stop while nothing of the wallpaper can be seen and go on where they stood after;
  // unlike Suspend, the document stays.
  void SetPaused(bool paused);

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  SettingsStore& Settings() { return settings_; }
  HWND PlayerWindow() const { return playerWindow_; }
  // The modeless settings dialog; null until it exists.
  HWND SettingsDialog() const { return settingsDialog_; }
  void SetSettingsDialog(HWND dialog) { settingsDialog_ = dialog; }

 private:
  void HandOff();
  bool CreateWindowAndStart();
  void RunMessageLoop();
  // What the hidden top-level window hears that concerns the player window; true when handled.
  bool OnShellMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The player window went with its host (explorer ended): the document, the settings and
  // the device stay, and a new host is looked for.
  void OnHostGone();
  // Looks for the new host (at most once a second, and when a taskbar starts); once it is
  // there the player window is made in it again. Gives up with exit code 1 after five minutes.
  void LookForHost();
  bool RecreatePlayerWindow();
  // How long the loop may wait for the next frame; nothing when it is to wait for messages.
  std::optional<double> SecondsUntilFrame() const;
  bool FramesStopped() const { return suspended_ || paused_; }

  // The window procedure's way back to this object, stored with the window at WM_NCCREATE.
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

  // First, so that it ends after everything that uses OLE.
  std::optional<OleSession> ole_;
  HINSTANCE instance_ = nullptr;
  HWND playerWindow_ = nullptr;
  HWND settingsDialog_ = nullptr;
  double nextFrameTime_ = 0;
  // Set at WM_DESTROY: no frame may be presented to a window that is going or gone.
  bool windowGone_ = false;
  // Between messages 1026 and 1027: no frames, no frame timer.
  bool suspended_ = false;
  // WM_CLOSE came (the tray's Exit, a newer instance): the window's end is the program's.
  bool closeRequested_ = false;
  // From the host's end until the player window is made anew; when the wait began.
  bool hostGone_ = false;
  ULONGLONG hostGoneAt_ = 0;
  int exitCode_ = 0;
  // While nothing of the wallpaper can be seen (PauseWatch): no frames, no frame timer.
  bool paused_ = false;
  PauseWatch pauseWatch_;
  // Frames drawn by FrameTick, for the debug log.
  std::uint64_t framesDrawn_ = 0;
  std::vector<desktop::Monitor> monitors_;
  SettingsStore settings_;
};

// The one application object of the process.
Application& TheApplication();

}  // namespace app
