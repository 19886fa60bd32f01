// Start-up, message loop, frame scheduling and the player window's message handling.
#include "app/Application.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "app/FrameWaiter.h"
#include "app/Subsystems.h"
#include "base/DebugLog.h"
#include "gfx/d3d9/GlobalTimer.h"

namespace app {
namespace {

constexpr wchar_t kPreviewClass[] = L"KRXManager_prv";
constexpr UINT_PTR kFrameTimerId = 1;

double Clock() {
  return gfx::d3d9::TheGlobalTimer().Seconds();
}

// With the debug log on: the loop's own wake-ups, one line a second at most (by the wall
// clock, since the frame clock stands still while paused), and one whenever frames stop or
// start again, so that each line covers one kind of span.
class LoopLog {
 public:
  // Before each wait.
  void Note(std::uint64_t wakeUps, bool framesStopped) {
    if (!base::DebugLogEnabled()) return;
    const ULONGLONG now = GetTickCount64();
    if (since_ == 0) {
      Restart(now, wakeUps, framesStopped);
      return;
    }
    if (framesStopped == framesStopped_ && now - since_ < 1000) return;
    char line[96];
    std::snprintf(line, sizeof line, "message loop: %llu wake-ups in %.2f s, %s",
                  static_cast<unsigned long long>(wakeUps - wakeUpsThen_),
                  static_cast<double>(now - since_) / 1000, framesStopped_ ? "frames stopped" : "playing");
    base::DebugLog(line);
    Restart(now, wakeUps, framesStopped);
  }

 private:
  void Restart(ULONGLONG now, std::uint64_t wakeUps, bool framesStopped) {
    since_ = now;
    wakeUpsThen_ = wakeUps;
    framesStopped_ = framesStopped;
  }

  ULONGLONG since_ = 0;
  std::uint64_t wakeUpsThen_ = 0;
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
    return 0;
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
    ScheduleFrames(window);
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
      log.Note(waiter.wakeUps(), suspended_);
      waiter.Wait(untilFrame);
    }
  }
}

// Nothing while frames are stopped, or when the clock cannot time them (then only the frame
// timer's messages bring frames).
std::optional<double> Application::SecondsUntilFrame() const {
  if (suspended_ || windowGone_) return std::nullopt;
  const double now = Clock();
  if (now < 0) return std::nullopt;
  return nextFrameTime_ - now;
}

void Application::FrameTick() {
  // The loop checks its clock before it sees WM_QUIT: after WM_DESTROY a frame would be
  // presented to the destroyed window, which Wine's Direct3D may answer with an X error that
  // ends the process.
  if (windowGone_) return;
  RenderFrame(playerWindow_);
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
// rather than leaving a cleared window.
void Application::Resume() {
  PausePlayer(false);
  ReloadDocument();
  if (desktop::IsWindows5x()) {
    if (HWND listView = SiblingListView(playerWindow_)) {
      desktop::SetListViewRegional(listView, true);
      SetWindowPos(playerWindow_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
  }
  AddTrayIcon(playerWindow_);
  ShowWindow(playerWindow_, SW_SHOW);
  suspended_ = false;
  ScheduleFrames(playerWindow_);
}

LRESULT Application::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      windowGone_ = true;
      KillTimer(window, kFrameTimerId);
      // Hidden first, so the private view's windows go while nothing of the window shows.
      ShowWindow(window, SW_HIDE);
      DetachDesktopBrowser();
      StopPrimarySoundBuffer();
      StopPlayback();
      DeleteTrayIcon(window);
      PostQuitMessage(0);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      RenderFrame(window);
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
