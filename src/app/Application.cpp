// Start-up, message loop, frame scheduling and the player window's message handling.
#include "app/Application.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "app/FrameWaiter.h"
#include "app/Subsystems.h"
#include "app/TrayIcon.h"
#include "base/DebugLog.h"
#include "gfx/d3d9/GlobalTimer.h"

namespace app {
namespace {

constexpr wchar_t kPreviewClass[] = L"KRXManager_prv";
constexpr UINT_PTR kFrameTimerId = 1;
// On the hidden top-level window, while the player waits for a new desktop host.
constexpr UINT_PTR kHostPollTimerId = 2;
constexpr UINT kHostPollMs = 1000;
constexpr ULONGLONG kHostWaitMs = 5 * 60 * 1000;
// Posted to the hidden window: look for the host now (a taskbar has just started).
constexpr UINT kLookForHostMessage = WM_APP + 1;

HWND WatchWindow() {
  return TheTrayIcon().watchWindow().window();
}

double Clock() {
  return gfx::d3d9::TheGlobalTimer().Seconds();
}

// With the debug log on: the loop's own wake-ups and the frames drawn, one line a second at
// most (by the wall clock, since the frame clock stands still while paused), and one whenever
// frames stop or start again, so that each line covers one kind of span.
class LoopLog {
 public:
  // Each turn of the loop.
  void Note(std::uint64_t wakeUps, std::uint64_t clockWakeUps, std::uint64_t frames, bool framesStopped) {
    if (!base::DebugLogEnabled()) return;
    const ULONGLONG now = GetTickCount64();
    if (since_ == 0) {
      Restart(now, wakeUps, clockWakeUps, frames, framesStopped);
      return;
    }
    if (framesStopped == framesStopped_ && now - since_ < 1000) return;
    char line[160];
    std::snprintf(line, sizeof line,
                  "message loop: %llu wake-ups (%llu by the clock) in %.2f s, %s, %llu frames",
                  static_cast<unsigned long long>(wakeUps - wakeUpsThen_),
                  static_cast<unsigned long long>(clockWakeUps - clockWakeUpsThen_),
                  static_cast<double>(now - since_) / 1000, framesStopped_ ? "frames stopped" : "playing",
                  static_cast<unsigned long long>(frames - framesThen_));
    base::DebugLog(line);
    Restart(now, wakeUps, clockWakeUps, frames, framesStopped);
  }

 private:
  void Restart(ULONGLONG now, std::uint64_t wakeUps, std::uint64_t clockWakeUps, std::uint64_t frames,
               bool framesStopped) {
    since_ = now;
    wakeUpsThen_ = wakeUps;
    clockWakeUpsThen_ = clockWakeUps;
    framesThen_ = frames;
    framesStopped_ = framesStopped;
  }

  ULONGLONG since_ = 0;
  std::uint64_t wakeUpsThen_ = 0;
  std::uint64_t clockWakeUpsThen_ = 0;
  std::uint64_t framesThen_ = 0;
  bool framesStopped_ = false;
};

// Explorer's list view beside the player window (Windows 5.x mode).
HWND SiblingListView(HWND playerWindow) {
  return desktop::FindExplorerListView(GetParent(playerWindow));
}

}  // namespace

LRESULT CALLBACK Application::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* application = reinterpret_cast<Application*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Messages before WM_NCCREATE (WM_GETMINMAXINFO) find no application yet.
  if (!application) return DefWindowProcW(window, message, wParam, lParam);
  try {
    return application->HandleMessage(window, message, wParam, lParam);
  } catch (...) {
    // Nothing may unwind through the system's dispatcher; the message gets its default.
    return DefWindowProcW(window, message, wParam, lParam);
  }
}

bool IsDelayedStart(const char* commandLine) {
  return commandLine != nullptr && std::strcmp(commandLine, "-d") == 0;
}

Application::Application() : monitors_(desktop::EnumerateMonitors()), settings_(kSettingsKeyPath) {}

int Application::Run(HINSTANCE instance, const char* commandLine) {
  try {
    instance_ = instance;
    if (IsDelayedStart(commandLine)) Sleep(5000);
    HandOff();
    if (!CreateWindowAndStart()) return 1;
    RunMessageLoop();
    // After the window has gone: the graph's teardown beside the window's destruction made
    // Wine's Direct3D fail on the dying window now and then.
    ReleaseBackgroundAudio();
    ole_.reset();
    return exitCode_;
  } catch (...) {
    return 1;
  }
}

// Asks an older instance to close and gives it time to take its window away.
void Application::HandOff() {
  HWND host = desktop::FindDesktopHost();
  if (HWND preview = FindWindowExW(host, nullptr, kPreviewClass, nullptr)) {
    PostMessageW(preview, WM_CLOSE, 0, 0);
  }
  if (HWND player = FindWindowExW(host, nullptr, desktop::kPlayerClassName, nullptr)) {
    PostMessageW(player, WM_CLOSE, 0, 0);
  }
  Sleep(400);
}

bool Application::CreateWindowAndStart() {
  if (!desktop::RegisterPlayerClass(instance_, WindowProc)) return false;
  HWND window = desktop::CreatePlayerWindow(instance_, monitors_, this, settings_.Monitors());
  if (!window) return false;
  return StartApplication(window, instance_);
}

bool Application::StartApplication(HWND window, HINSTANCE instance) {
  try {
    playerWindow_ = window;
    instance_ = instance;
    if (!settings_.LoadSettings()) return false;
    CreateSoundDevice(window);
    if (!desktop::IsWindows5x()) {
      if (!ole_) ole_.emplace();
      AttachDesktopBrowser(window);
      ShowWindow(window, SW_SHOW);
    }
    if (!StartPlayer(window)) return false;
    settingsDialog_ = CreateSettingsDialog(window);
    if (settingsDialog_ && settings_.ShowDialog()) ShowWindow(settingsDialog_, SW_SHOW);
    if (!AddTrayIcon(window)) return false;
    // Display changes and the taskbar's start reach top-level windows only.
    TheTrayIcon().watchWindow().AddHook([this](UINT message, WPARAM wParam, LPARAM lParam) {
      return OnShellMessage(message, wParam, lParam);
    });
    ScheduleFrames(window);
    pauseWatch_.Start(TheTrayIcon().watchWindow(), settings_.PauseOnBattery(),
                      [this](bool paused) { SetPaused(paused); });
    return true;
  } catch (...) {
    MessageBoxW(nullptr, L"Cannot open file: Wrong file format.", L"Vivistra Manager", MB_ICONERROR);
    return false;
  }
}

void Application::ScheduleFrames(HWND window) {
  const int interval = settings_.FrameIntervalMs();
  nextFrameTime_ = Clock() + 2 * interval * 0.001;
  SetTimer(window, kFrameTimerId, static_cast<UINT>(interval), nullptr);
}

// Waits for the next frame or the next message, whichever comes first, so frames keep their
// rhythm whatever the message traffic; the frame timer is the second source of frames when
// the loop is busy. With frames stopped the loop wakes only for messages.
void Application::RunMessageLoop() {
  FrameWaiter waiter;
  LoopLog log;
  MSG message{};
  message.message = WM_NULL;
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
  while (message.message != WM_QUIT) {
    const bool got = PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);
    // Every turn, so that a stopped span is logged as soon as frames start again, even when
    // messages keep the loop from waiting.
    log.Note(waiter.wakeUps(), waiter.clockWakeUps(), framesDrawn_, FramesStopped() || windowGone_);
    if (Clock() > nextFrameTime_) {
      const int interval = settings_.FrameIntervalMs();
      nextFrameTime_ = Clock() + interval * 0.001;
      FrameTick();
    }
    if (got) {
      // Tab, Esc and the arrow keys belong to the settings dialog while it exists.
      if (!RouteToSettingsDialog(message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    } else {
      const std::optional<double> untilFrame = SecondsUntilFrame();
      waiter.Wait(untilFrame);
    }
  }
}

// Nothing while frames are stopped, or when the clock cannot time them (then only the frame
// timer's messages bring frames).
std::optional<double> Application::SecondsUntilFrame() const {
  if (FramesStopped() || windowGone_) return std::nullopt;
  const double now = Clock();
  if (now < 0) return std::nullopt;
  return nextFrameTime_ - now;
}

void Application::FrameTick() {
  // The loop checks its clock before it sees WM_QUIT: after WM_DESTROY a frame would be
  // presented to the destroyed window, which Wine's Direct3D may answer with an X error that
  // ends the process.
  // The frame timer's last message may still come after frames stopped.
  if (windowGone_ || FramesStopped()) return;
  // A host that ended without taking its children through WM_DESTROY leaves a dead handle.
  if (!IsWindow(playerWindow_)) {
    OnHostGone();
    return;
  }
  RenderFrame(playerWindow_);
  ++framesDrawn_;
  UpdateDesktopIcons();
  // Explorer may raise its own list view; the player must stay above it.
  if (!desktop::IsWindows5x() && GetWindow(playerWindow_, GW_HWNDPREV)) {
    SetWindowPos(playerWindow_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
}

void Application::StopPlayback() {
  DeleteDocument();
  RestoreDesktopIcons();
  if (desktop::IsWindows5x()) {
    if (HWND listView = SiblingListView(playerWindow_)) desktop::SetListViewRegional(listView, false);
  }
}

// The frame timer stops too: a hidden window with nothing to draw needs no frames, and the
// loop then sleeps until a message comes.
void Application::Suspend() {
  suspended_ = true;
  KillTimer(playerWindow_, kFrameTimerId);
  StopPlayback();
  PausePlayer(true);
  DeleteTrayIcon(playerWindow_);
  ShowWindow(playerWindow_, SW_HIDE);
}

// The document deleted at suspend is read again, so the wallpaper plays from its first slide
// rather than leaving a cleared window. While nothing can be seen the frames wait on.
void Application::Resume() {
  if (!paused_) PausePlayer(false);
  ReloadDocument();
  // The new document's looping sounds start as it loads.
  if (paused_) PauseSounds(true);
  if (desktop::IsWindows5x()) {
    if (HWND listView = SiblingListView(playerWindow_)) {
      desktop::SetListViewRegional(listView, true);
      SetWindowPos(playerWindow_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
  }
  AddTrayIcon(playerWindow_);
  ShowWindow(playerWindow_, SW_SHOW);
  suspended_ = false;
  if (!paused_) ScheduleFrames(playerWindow_);
}

// The frame clock stops with the frames, so the animation goes on where it stood.
void Application::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  PauseSounds(paused);
  if (suspended_ || windowGone_) return;
  if (paused) {
    KillTimer(playerWindow_, kFrameTimerId);
    PausePlayer(true);
  } else {
    PausePlayer(false);
    ScheduleFrames(playerWindow_);
  }
}

void Application::FollowDisplays() {
  if (windowGone_ || !IsWindow(playerWindow_)) return;
  monitors_ = desktop::EnumerateMonitors();
  const SIZE size = desktop::PlayerWindowSize(monitors_, GetParent(playerWindow_), settings_.Monitors());
  RECT rect{};
  GetWindowRect(playerWindow_, &rect);
  if (size.cx <= 0 || size.cy <= 0) return;
  if (size.cx != rect.right - rect.left || size.cy != rect.bottom - rect.top) {
    SetWindowPos(playerWindow_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    FollowPlayerWindowSize();
    char line[80];
    std::snprintf(line, sizeof line, "displays changed: player window %ldx%ld", static_cast<long>(size.cx),
                  static_cast<long>(size.cy));
    base::DebugLog(line);
  }
  // The monitors may have moved within a window of the same size.
  SetPlayerMonitors(settings_.Monitors());
}

bool Application::OnShellMessage(UINT message, WPARAM wParam, LPARAM) {
  static const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  switch (message) {
    case WM_DISPLAYCHANGE:
      FollowDisplays();
      return false;
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETWORKAREA) FollowDisplays();
      return false;
    case WM_TIMER:
      if (wParam != kHostPollTimerId) return false;
      LookForHost();
      return true;
    case kLookForHostMessage:
      LookForHost();
      return true;
    default:
      // Explorer starts its taskbar beside its desktop: a good moment to look. Posted, so the
      // tray icon's own answer to the new taskbar comes before a new window adds the icon.
      if (message == taskbarCreated && taskbarCreated != 0 && hostGone_) {
        PostMessageW(WatchWindow(), kLookForHostMessage, 0, 0);
      }
      return false;
  }
}

// The tray icon belonged to the window that went; it comes back with the new window. The
// player and its device go too: a device must not outlive the window it presents to.
void Application::OnHostGone() {
  const HWND window = playerWindow_;
  windowGone_ = true;
  hostGone_ = true;
  hostGoneAt_ = GetTickCount64();
  if (IsWindow(window)) {
    KillTimer(window, kFrameTimerId);
    ShowWindow(window, SW_HIDE);
  }
  DetachDesktopBrowser();
  DeleteTrayIcon(window);
  StopPlayback();
  ReleasePlayer();
  // The dialog is owned by the player window and goes with it.
  settingsDialog_ = nullptr;
  base::DebugLog("the desktop host went; waiting for a new one");
  if (!SetTimer(WatchWindow(), kHostPollTimerId, kHostPollMs, nullptr)) {
    // Without the timer nothing would ever look again.
    exitCode_ = 1;
    PostQuitMessage(1);
  }
}

void Application::LookForHost() {
  if (!hostGone_) {
    KillTimer(WatchWindow(), kHostPollTimerId);
    return;
  }
  const bool found = desktop::FindDesktopHost() != nullptr;
  if (!found && GetTickCount64() - hostGoneAt_ < kHostWaitMs) return;
  KillTimer(WatchWindow(), kHostPollTimerId);
  hostGone_ = false;
  if (found && RecreatePlayerWindow()) return;
  // No desktop came back, or the new one cannot take the player: the program ends.
  exitCode_ = 1;
  if (IsWindow(playerWindow_)) {
    // The window made in the new host goes the usual way, which ends the loop.
    closeRequested_ = true;
    DestroyWindow(playerWindow_);
    return;
  }
  StopPrimarySoundBuffer();
  PostQuitMessage(exitCode_);
}

// The window, the private icon view, the player with a new device, the dialog and the tray
// icon, as at start-up; the settings are those of before and the same embedded document
// plays again from its first slide.
bool Application::RecreatePlayerWindow() {
  monitors_ = desktop::EnumerateMonitors();
  HWND window = desktop::CreatePlayerWindow(instance_, monitors_, this, settings_.Monitors());
  if (!window) return false;
  playerWindow_ = window;
  windowGone_ = false;
  closeRequested_ = false;
  MoveSoundToWindow(window);
  if (!desktop::IsWindows5x()) {
    AttachDesktopBrowser(window);
    ShowWindow(window, SW_SHOW);
  }
  if (!StartPlayer(window)) return false;
  settingsDialog_ = CreateSettingsDialog(window);
  base::DebugLog("player window made again in the new desktop host");
  if (suspended_) {
    StopPlayback();
    PausePlayer(true);
    ShowWindow(window, SW_HIDE);
    return true;
  }
  AddTrayIcon(window);
  if (paused_) {
    PausePlayer(true);
  } else {
    ScheduleFrames(window);
  }
  return true;
}

LRESULT Application::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      closeRequested_ = true;
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_DESTROY:
      if (window != playerWindow_) return 0;  // one that went before, already dealt with
      if (!closeRequested_) {
        // Nobody asked us to close: the host is going (explorer ended) and takes us with it.
        if (!hostGone_) OnHostGone();
        return 0;
      }
      windowGone_ = true;
      pauseWatch_.Stop();
      KillTimer(window, kFrameTimerId);
      // Hidden first, so the private view's windows go while nothing of the window shows.
      ShowWindow(window, SW_HIDE);
      DetachDesktopBrowser();
      StopPrimarySoundBuffer();
      StopPlayback();
      ReleasePlayer();
      DeleteTrayIcon(window);
      PostQuitMessage(0);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      if (!windowGone_) RenderFrame(window);
      return 1;
    }
    case WM_COMMAND:
      OnTrayCommand(window, wParam);
      return 0;
    case WM_TIMER:
      ScheduleFrames(window);
      FrameTick();
      return 0;
    case kTrayIconMessage:
      if (lParam == WM_LBUTTONUP || lParam == WM_RBUTTONUP) OnTrayIconEvent(window, lParam);
      return 0;
    case kSuspendMessage:
      Suspend();
      return 0;
    case kResumeMessage:
      Resume();
      return 0;
    case WM_APP:
      OnAudioGraphEvent();
      return DefWindowProcW(window, message, wParam, lParam);
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

Application& TheApplication() {
  static Application application;
  return application;
}

}  // namespace app
