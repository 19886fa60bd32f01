// Finding explorer's desktop view window (the host), the desktop mode by Windows version, and
// creating the player window inside the host.
#pragma once

#include <windows.h>

#include <vector>

#include "layers/MonitorViewports.h"

namespace desktop {

// True on Windows 5.x (XP), where explorer keeps drawing its own icons over a regional list
// view and the player sits below it. Asked once, then cached for the process.
bool IsWindows5x();

// The "SHELLDLL_DefView" window under "Progman", or else under the first "WorkerW" that has
// one. The last answer is cached while it is still a window. Null when there is none.
HWND FindDesktopHost();

struct Monitor {
  HMONITOR handle;
  RECT rect;
};

// Every display monitor, in enumeration order.
std::vector<Monitor> EnumerateMonitors();

// The player window's size for the "Monitors" setting: with 1 or 2 the host's whole area
// (explorer's desktop spans every monitor); otherwise the primary monitor's size (the first
// monitor at (0, 0)), or else the host window's.
SIZE PlayerWindowSize(const std::vector<Monitor>& monitors, HWND host, int monitorsSetting = 0);

// Where the frame goes in `window` for the setting: one part per monitor the window covers
// with 1, else the whole window (layers::MonitorViewports).
std::vector<layers::MonitorViewport> PlayerViewports(HWND window, const std::vector<Monitor>& monitors,
                                                     int monitorsSetting);

// The player window's class name, which is also its title and how other instances find it.
inline constexpr wchar_t kPlayerClassName[] = L"KRXManager";

// Registers the "KRXManager" window class with the player's window procedure.
bool RegisterPlayerClass(HINSTANCE instance, WNDPROC windowProc);

// Creates the hidden player window inside the host, at the top of the host's children;
// `createParam` reaches the window procedure in WM_NCCREATE's CREATESTRUCTW. Null when there
// is no host or the window cannot be created.
HWND CreatePlayerWindow(HINSTANCE instance, const std::vector<Monitor>& monitors, void* createParam = nullptr,
                        int monitorsSetting = 0);

// Explorer's icon list view: the "SysListView32" child of the host.
HWND FindExplorerListView(HWND host);

// Windows 5.x mode: with the regional style the list view covers only its icons and labels,
// so the animation shows through everywhere else.
void SetListViewRegional(HWND listView, bool regional);

}  // namespace desktop
