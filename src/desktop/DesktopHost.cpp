// Desktop host lookup and the player window's creation inside explorer's window tree.
#include "desktop/DesktopHost.h"

#include <commctrl.h>

namespace desktop {
namespace {

// The last host found; looked up again once it is no longer a window (explorer restarted).
HWND cachedHost = nullptr;

// Callback for EnumDisplayMonitors, with `context` pointing at the caller's vector. If push_back
// throws, returning FALSE stops the enumeration instead of letting the exception unwind through
// the system, and the monitors added so far stay in the vector.
BOOL CALLBACK AppendMonitor(HMONITOR monitor, HDC, LPRECT rect, LPARAM context) noexcept {
  try {
    reinterpret_cast<std::vector<Monitor>*>(context)->push_back({monitor, *rect});
  } catch (...) {
    return FALSE;
  }
  return TRUE;
}

}  // namespace

// The lambda runs only once, on the first call, and its result is kept in the function-local
// static. Only the major version is compared, so 5.0, 5.1 and 5.2 all count as 5.x.
bool IsWindows5x() {
  static const DWORD majorVersion = [] {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExW(&version);
#pragma GCC diagnostic pop
    return version.dwMajorVersion;
  }();
  return majorVersion == 5;
}

// A cached handle is reused only while IsWindow still accepts it. After explorer restarts, the
// stale handle fails that test and the search runs again.
HWND FindDesktopHost() {
  if (IsWindow(cachedHost)) return cachedHost;
  cachedHost = FindWindowExW(FindWindowW(L"Progman", nullptr), nullptr, L"SHELLDLL_DefView", nullptr);
  if (cachedHost) return cachedHost;
  // With the wallpaper slideshow active, the view lives under one of the "WorkerW" windows.
  for (HWND worker = FindWindowExW(nullptr, nullptr, L"WorkerW", nullptr); worker;
       worker = FindWindowExW(nullptr, worker, L"WorkerW", nullptr)) {
    // Each top-level "WorkerW" is tried in turn, and the first one that has a "SHELLDLL_DefView"
    // child wins. If none has one, cachedHost stays null, so the next call searches again.
    cachedHost = FindWindowExW(worker, nullptr, L"SHELLDLL_DefView", nullptr);
    if (cachedHost) return cachedHost;
  }
  return nullptr;
}

// With a null DC and null clip rectangle, each rectangle is in virtual-screen coordinates, so the
// primary monitor starts at (0, 0).
std::vector<Monitor> EnumerateMonitors() {
  std::vector<Monitor> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AppendMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

// Example: two 1920x1080 monitors at (0,0) and (1920,0). In EachMonitor or Span mode the result is
// the host's client size, e.g. 3840x1080. Otherwise it is 1920x1080 from the monitor at the
// origin. With no monitor at (0,0), for example an empty list, the host's window size is used.
SIZE PlayerWindowSize(const std::vector<Monitor>& monitors, HWND host, int monitorsSetting) {
  RECT rect{};
  if (monitorsSetting == static_cast<int>(layers::MonitorMode::EachMonitor) ||
      monitorsSetting == static_cast<int>(layers::MonitorMode::Span)) {
    GetClientRect(host, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
  }
  bool found = false;
  for (const Monitor& monitor : monitors) {
    if (monitor.rect.left == 0 && monitor.rect.top == 0) {
      rect = monitor.rect;
      found = true;
      break;
    }
  }
  if (!found) GetWindowRect(host, &rect);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// The window and monitor rectangles are copied into the layers library's own rectangle type. The
// result is empty if the window's rectangle cannot be read.
std::vector<layers::MonitorViewport> PlayerViewports(HWND window, const std::vector<Monitor>& monitors,
                                                     int monitorsSetting) {
  RECT rect{};
  if (!GetWindowRect(window, &rect)) return {};
  std::vector<layers::ScreenRect> screens;
  screens.reserve(monitors.size());
  for (const Monitor& monitor : monitors) {
    screens.push_back({monitor.rect.left, monitor.rect.top, monitor.rect.right, monitor.rect.bottom});
  }
  return layers::MonitorViewports(monitorsSetting, {rect.left, rect.top, rect.right, rect.bottom}, screens);
}

// CS_HREDRAW and CS_VREDRAW repaint the whole client area after any resize. RegisterClassExW
// returns zero, and so this returns false, if the class cannot be registered.
bool RegisterPlayerClass(HINSTANCE instance, WNDPROC windowProc) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kPlayerClassName;
  return RegisterClassExW(&windowClass) != 0;
}

HWND CreatePlayerWindow(HINSTANCE instance, const std::vector<Monitor>& monitors, void* createParam,
                        int monitorsSetting) {
  HWND host = FindDesktopHost();
  if (!host) return nullptr;
  const SIZE size = PlayerWindowSize(monitors, host, monitorsSetting);
  // On 5.x explorer's list view paints over the player, so the player must clip it out.
  const DWORD style = IsWindows5x() ? WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN : WS_CHILD;
  // The position (0, 0) is in the host's client coordinates, because the host is the parent.
  HWND window = CreateWindowExW(0, kPlayerClassName, kPlayerClassName, style, 0, 0, size.cx, size.cy, host,
                                nullptr, instance, createParam);
  if (!window) return nullptr;
  // HWND_TOP raises the player above its siblings under the host, which include explorer's list
  // view.
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  return window;
}

// Only the first "SysListView32" child is returned, or null if the host has none or the host is
// null.
HWND FindExplorerListView(HWND host) {
  return FindWindowExW(host, nullptr, L"SysListView32", nullptr);
}

void SetListViewRegional(HWND listView, bool regional) {
  // The wParam mask limits the change to LVS_EX_REGIONAL, so the list view's other extended styles
  // are kept.
  SendMessageW(listView, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_REGIONAL, regional ? LVS_EX_REGIONAL : 0);
}

}  // namespace desktop
