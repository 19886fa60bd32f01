// The pause causes: session and power notifications to the hidden top-level window, and the
// covering check, run once the window events of other programs have settled.
#include "app/PauseWatch.h"

#include <dwmapi.h>
#include <wtsapi32.h>

#include <cstring>
#include <type_traits>
#include <vector>

#include "app/core/MonitorCover.h"
#include "base/DebugLog.h"
#include "desktop/DesktopHost.h"

namespace app {
namespace {

// GUID_CONSOLE_DISPLAY_STATE: the data is 0 off, 1 on, 2 dimmed.
constexpr GUID kConsoleDisplayState = {
    0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};

// A one-shot timer of the watch window: window events come in bursts (a dragged window moves
// many times), and one check after them is enough.
constexpr UINT_PTR kCoverCheckTimerId = 0x5041;
constexpr UINT kCoverCheckDelayMs = 100;

// The window events arrive through a plain callback without a context; the one watch that
// listens is kept here while its hooks exist.
PauseWatch* listening = nullptr;

// The desktop's own windows and the taskbars: the wallpaper lies among them, they never hide it.
bool IsShellWindow(HWND window, HWND hostRoot) {
  if (window == hostRoot || window == GetShellWindow()) return true;
  wchar_t name[32] = {};
  GetClassNameW(window, name, 32);
  for (const wchar_t* shellClass : {L"Progman", L"WorkerW", L"Shell_TrayWnd", L"Shell_SecondaryTrayWnd"}) {
    if (std::wcscmp(name, shellClass) == 0) return true;
  }
  return false;
}

// Click-through windows, and layered ones unless they are wholly opaque.
bool IsSeeThrough(HWND window) {
  const auto exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
  if (exStyle & WS_EX_TRANSPARENT) return true;
  if (!(exStyle & WS_EX_LAYERED)) return false;
  BYTE alpha = 0;
  DWORD flags = 0;
  // Fails for windows drawn with UpdateLayeredWindow, whose pixels carry their own alpha.
  if (!GetLayeredWindowAttributes(window, nullptr, &alpha, &flags)) return true;
  return (flags & LWA_COLORKEY) || ((flags & LWA_ALPHA) && alpha < 255);
}

struct Scan {
  DWORD ourProcess;
  HWND hostRoot;
  std::vector<TopWindow> windows;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM context) noexcept {
  auto& scan = *reinterpret_cast<Scan*>(context);
  // Hidden windows are most of them and never cover anything.
  if (!IsWindowVisible(window)) return TRUE;
  RECT rect;
  if (!GetWindowRect(window, &rect)) return TRUE;
  TopWindow top;
  top.rect = {rect.left, rect.top, rect.right, rect.bottom};
  top.minimized = IsIconic(window) != FALSE;
  DWORD cloaked = 0;
  top.cloaked = SUCCEEDED(DwmGetWindowAttribute(window, DWMWA_CLOAKED, &cloaked, sizeof(cloaked))) && cloaked;
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  top.ours = process == scan.ourProcess;
  top.shell = IsShellWindow(window, scan.hostRoot);
  top.seeThrough = IsSeeThrough(window);
  scan.windows.push_back(top);
  return TRUE;
}

}  // namespace

std::string PauseCauses::Describe() const {
  std::string text;
  auto add = [&text](bool holds, const char* name) {
    if (!holds) return;
    if (!text.empty()) text += ", ";
    text += name;
  };
  add(locked, "locked");
  add(displayOff, "display off");
  add(covered, "covered");
  add(onBattery, "on battery");
  return text.empty() ? "none" : text;
}

struct PauseWatch::Registrations {
  struct Unhook {
    void operator()(HWINEVENTHOOK hook) const noexcept { UnhookWinEvent(hook); }
  };
  struct UnregisterPower {
    void operator()(HPOWERNOTIFY notify) const noexcept { UnregisterPowerSettingNotification(notify); }
  };
  using Hook = std::unique_ptr<std::remove_pointer_t<HWINEVENTHOOK>, Unhook>;

  ~Registrations() {
    if (sessionWindow) WTSUnRegisterSessionNotification(sessionWindow);
  }

  std::vector<Hook> hooks;
  std::unique_ptr<void, UnregisterPower> display;
  HWND sessionWindow = nullptr;
};

PauseWatch::PauseWatch() = default;

PauseWatch::~PauseWatch() {
  Stop();
}

void PauseWatch::Start(ShellWatchWindow& watch, bool pauseOnBattery, Handler changed) {
  if (registrations_ || !watch.Create()) return;
  window_ = watch.window();
  pauseOnBattery_ = pauseOnBattery;
  changed_ = std::move(changed);
  watch.AddHook(
      [this](UINT message, WPARAM wParam, LPARAM lParam) { return OnMessage(message, wParam, lParam); });

  registrations_ = std::make_unique<Registrations>();
  if (WTSRegisterSessionNotification(window_, NOTIFY_FOR_THIS_SESSION))
    registrations_->sessionWindow = window_;
  // The system answers at once with the display's present state.
  registrations_->display.reset(
      RegisterPowerSettingNotification(window_, &kConsoleDisplayState, DEVICE_NOTIFY_WINDOW_HANDLE));
  listening = this;
  // Other programs' windows only: ours never cover the wallpaper.
  constexpr DWORD kFlags = WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS;
  const std::pair<DWORD, DWORD> ranges[] = {
      {EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND},
      {EVENT_SYSTEM_MINIMIZESTART, EVENT_SYSTEM_MINIMIZEEND},
      {EVENT_OBJECT_DESTROY, EVENT_OBJECT_HIDE},  // destroy, show, hide
  };
  for (const auto& [first, last] : ranges) {
    if (HWINEVENTHOOK hook = SetWinEventHook(first, last, nullptr, OnWinEvent, 0, 0, kFlags)) {
      registrations_->hooks.emplace_back(hook);
    }
  }
  CheckCover();
  CheckBattery();
}

void PauseWatch::Stop() {
  if (listening == this) listening = nullptr;
  if (window_ && coverCheckPending_) KillTimer(window_, kCoverCheckTimerId);
  coverCheckPending_ = false;
  registrations_.reset();
  changed_ = nullptr;
}

// Filtered here, before any work: the cursor's and the child windows' events are most of them.
void CALLBACK PauseWatch::OnWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                                     DWORD) noexcept {
  if (!listening || !window || object != OBJID_WINDOW || child != CHILDID_SELF) return;
  switch (event) {
    case EVENT_OBJECT_DESTROY:
    case EVENT_OBJECT_HIDE:
    case EVENT_SYSTEM_MINIMIZESTART:
      // A window going away can only uncover; a destroyed one can no longer be asked what it was.
      if (listening->causes_.covered) listening->ScheduleCoverCheck();
      return;
    default:
      if (GetAncestor(window, GA_ROOT) == window) listening->ScheduleCoverCheck();
      return;
  }
}

void PauseWatch::ScheduleCoverCheck() {
  if (coverCheckPending_ || !window_) return;
  coverCheckPending_ = SetTimer(window_, kCoverCheckTimerId, kCoverCheckDelayMs, nullptr) != 0;
  // Without a timer the check runs at once.
  if (!coverCheckPending_) CheckCover();
}

bool PauseWatch::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  PauseCauses causes = causes_;
  switch (message) {
    case WM_WTSSESSION_CHANGE:
      if (wParam == WTS_SESSION_LOCK || wParam == WTS_SESSION_UNLOCK) {
        causes.locked = wParam == WTS_SESSION_LOCK;
        Update(causes);
      }
      return false;
    case WM_POWERBROADCAST:
      if (wParam == PBT_POWERSETTINGCHANGE && lParam) {
        const auto* setting = reinterpret_cast<const POWERBROADCAST_SETTING*>(lParam);
        if (IsEqualGUID(setting->PowerSetting, kConsoleDisplayState) &&
            setting->DataLength >= sizeof(DWORD)) {
          DWORD state = 1;
          std::memcpy(&state, setting->Data, sizeof(state));
          causes.displayOff = state == 0;
          Update(causes);
        }
      } else if (wParam == PBT_APMPOWERSTATUSCHANGE) {
        CheckBattery();
      }
      return false;
    case WM_TIMER:
      if (wParam != kCoverCheckTimerId) return false;
      KillTimer(window_, kCoverCheckTimerId);
      coverCheckPending_ = false;
      CheckCover();
      return true;
    default:
      return false;
  }
}

void PauseWatch::CheckCover() {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (!GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor)) return;
  const HWND host = desktop::FindDesktopHost();
  Scan scan{GetCurrentProcessId(), host ? GetAncestor(host, GA_ROOT) : nullptr, {}};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&scan));
  const RECT& work = monitor.rcWork;
  PauseCauses causes = causes_;
  causes.covered = CoversWorkArea({work.left, work.top, work.right, work.bottom}, scan.windows);
  Update(causes);
}

// Unknown line status (255) counts as mains power.
void PauseWatch::CheckBattery() {
  SYSTEM_POWER_STATUS status{};
  PauseCauses causes = causes_;
  causes.onBattery = pauseOnBattery_ && GetSystemPowerStatus(&status) && status.ACLineStatus == 0;
  Update(causes);
}

void PauseWatch::Update(const PauseCauses& causes) {
  const bool was = causes_.any();
  const std::string before = causes_.Describe();
  causes_ = causes;
  const std::string now = causes_.Describe();
  if (now != before) base::DebugLog("pause causes: " + now);
  if (causes_.any() != was && changed_) changed_(causes_.any());
}

}  // namespace app
