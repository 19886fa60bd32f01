// The hidden shell-watching window: a message-only window would miss broadcasts, so this one
// is an ordinary top-level window that is never shown.
#include "app/ShellWatchWindow.h"

namespace app {
namespace {

// Runs one never-shown top-level window whose procedure reaches the owning object through
// GWLP_USERDATA, set from the creation parameter at WM_NCCREATE. Each message goes to the hooks in
// the order they were added, then to the "TaskbarCreated" handler, then to DefWindowProcW. The
// same window owns the tray's popup menu while TrackMenu runs.
constexpr wchar_t kClassName[] = L"VivistraShellWatch";

}  // namespace

ShellWatchWindow::~ShellWatchWindow() {
  if (window_) {
    // Clearing the pointer first sends messages raised during DestroyWindow to DefWindowProcW
    // rather than to a half-destroyed object.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

bool ShellWatchWindow::Create() {
  if (window_) return true;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kClassName;
  RegisterClassExW(&windowClass);  // fails harmlessly when already registered
  // Yields 0 on failure; HandleMessage checks for that.
  taskbarCreatedMessage_ = RegisterWindowMessageW(L"TaskbarCreated");
  // The `this` passed here is stored at WM_NCCREATE.
  window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"Vivistra", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                            instance, this);
  return window_ != nullptr;
}

UINT ShellWatchWindow::TrackMenu(HMENU popup, POINT where) {
  if (!window_ || !popup) return 0;
  SetForegroundWindow(window_);
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                                       where.x, where.y, 0, window_, nullptr));
  // Lets the menu close properly when the foreground moves on.
  PostMessageW(window_, WM_NULL, 0, 0);
  return chosen;
}

LRESULT CALLBACK ShellWatchWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) noexcept {
  // Messages before WM_NCCREATE find no pointer and get default handling.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<ShellWatchWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  try {
    return self->HandleMessage(window, message, wParam, lParam);
  } catch (...) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT ShellWatchWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  for (const Hook& hook : hooks_) {
    if (hook(message, wParam, lParam)) return 0;
  }
  // Without the zero check, a failed registration would match the WM_NULL that TrackMenu posts and
  // fire the handler.
  if (message == taskbarCreatedMessage_ && taskbarCreatedMessage_ != 0) {
    if (taskbarCreated_) taskbarCreated_();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace app
