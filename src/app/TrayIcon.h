// The player's notification-area icon: added at start and on resume, removed at exit and on
// suspend, added again whenever the taskbar starts again (or starts at all, after a log-on
// where the player was first).
#pragma once

#include <windows.h>

#include <shellapi.h>

#include "app/ShellWatchWindow.h"

namespace app {

inline constexpr UINT kTrayIconId = 1025;

class TrayIcon {
 public:
  TrayIcon() = default;

  // Wants the icon shown for `window` and asks the shell for it; true when the shell took it.
  bool Add(HWND window);
  // Removes the icon and stops wanting it (until the next Add).
  void Remove(HWND window);
  bool shown() const { return shown_; }

  // The window that hears the taskbar and owns the popup menu; created by the first Add.
  ShellWatchWindow& watchWindow() { return watch_; }

  // The record the shell gets: the icon, its tip and its balloon in the texts' language.
  static NOTIFYICONDATAW Record(HWND window);

 private:
  void OnTaskbarCreated();

  ShellWatchWindow watch_;
  HWND window_ = nullptr;  // the player window while the icon is wanted
  bool shown_ = false;
};

// The process's tray icon.
TrayIcon& TheTrayIcon();

// Removes the icon (at exit and suspend).
void RemoveTrayIcon(HWND window);
// The icon's mouse message: left or right button-up opens the popup menu at the cursor.
void ShowTrayMenu(HWND window, LPARAM event);

}  // namespace app
