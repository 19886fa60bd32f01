// The render tool's device window.
#include "tools/render/HiddenWindow.h"

namespace render {
namespace {

constexpr wchar_t kWindowClass[] = L"VivistraRenderTarget";

ATOM RegisterWindowClass(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kWindowClass;
  return RegisterClassExW(&windowClass);
}

}  // namespace

// A pop-up window has no frame, so its window size is its client size: the player asks for
// the window rectangle and the back buffer gets exactly the frame size.
HiddenWindow::HiddenWindow(std::uint32_t width, std::uint32_t height) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  static const ATOM registered = RegisterWindowClass(instance);
  if (!registered) return;
  window_ =
      CreateWindowExW(WS_EX_TOOLWINDOW, kWindowClass, L"vivistra-render", WS_POPUP, 0, 0,
                      static_cast<int>(width), static_cast<int>(height), nullptr, nullptr, instance, nullptr);
}

HiddenWindow::~HiddenWindow() {
  if (window_) DestroyWindow(window_);
}

}  // namespace render
