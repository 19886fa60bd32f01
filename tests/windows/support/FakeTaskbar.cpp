// The fake taskbar reads the record that Wine's Shell_NotifyIconW sends with WM_COPYDATA:
// hWnd (32 bits) at 0, uID 4, uFlags 8, uCallbackMessage 12, szTip at 32 (128 units), szInfo
// at 296 (256), szInfoTitle at 812 (64).
#include "support/FakeTaskbar.h"

#include <cstring>
#include <stdexcept>

namespace testsupport {
namespace {

constexpr wchar_t kClassName[] = L"Shell_TrayWnd";

// Gives 0 when the four bytes would run past size, so a short record yields zero fields. For
// example, with size 10, offset 8 needs 12 bytes and gives 0.
std::uint32_t ReadU32(const std::uint8_t* data, std::size_t size, std::size_t offset) {
  std::uint32_t value = 0;
  if (offset + 4 <= size) std::memcpy(&value, data + offset, 4);
  return value;
}

std::wstring ReadText(const std::uint8_t* data, std::size_t size, std::size_t offset, std::size_t units) {
  std::wstring text;
  // Reads at most `units` UTF-16 units and stops at the first zero or where the next unit would
  // pass size. For example, szTip at 32 with size 40 gives at most 4 units.
  for (std::size_t i = 0; i < units && offset + 2 * i + 2 <= size; ++i) {
    wchar_t unit = 0;
    std::memcpy(&unit, data + offset + 2 * i, 2);
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

}  // namespace

FakeTaskbar::FakeTaskbar() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kClassName;
  // The result is not checked, so a later taskbar in the same process reuses the class. A real
  // failure shows up as CreateWindowExW failing in Create.
  RegisterClassExW(&windowClass);
  Create();
}

FakeTaskbar::~FakeTaskbar() {
  if (window_) DestroyWindow(window_);
}

void FakeTaskbar::Create() {
  // `this` as the create parameter is what WindowProc stores at WM_NCCREATE to send WM_COPYDATA
  // back to this object.
  window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                            GetModuleHandleW(nullptr), this);
  if (!window_) throw std::runtime_error("cannot create the fake taskbar");
}

void FakeTaskbar::Restart() {
  // calls_ is kept across the restart. The broadcast comes after Create, so programs listening for
  // it can register their icons again with the new window.
  DestroyWindow(window_);
  window_ = nullptr;
  Create();
  BroadcastTaskbarCreated();
}

void FakeTaskbar::BroadcastTaskbarCreated() {
  PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
}

std::vector<NotifyCall> FakeTaskbar::CallsWith(DWORD code) const {
  std::vector<NotifyCall> found;
  for (const NotifyCall& call : calls_) {
    if (call.code == code) found.push_back(call);
  }
  return found;
}

LRESULT FakeTaskbar::OnCopyData(const COPYDATASTRUCT& data) {
  const auto* bytes = static_cast<const std::uint8_t*>(data.lpData);
  // A null lpData is treated as an empty record, so every field reads as zero or empty.
  const std::size_t size = bytes ? data.cbData : 0;
  NotifyCall call;
  call.code = static_cast<DWORD>(data.dwData);
  call.window = ReadU32(bytes, size, 0);
  call.id = ReadU32(bytes, size, 4);
  call.flags = ReadU32(bytes, size, 8);
  call.callbackMessage = ReadU32(bytes, size, 12);
  call.tip = ReadText(bytes, size, 32, 128);
  call.info = ReadText(bytes, size, 296, 256);
  call.infoTitle = ReadText(bytes, size, 812, 64);
  // refuse_ counts the coming calls to turn down. With refuse_ at 2, the next two calls are
  // recorded as not accepted and answered FALSE, and the third is accepted. Every call is recorded
  // either way.
  call.accepted = refuse_ <= 0;
  if (refuse_ > 0) --refuse_;
  calls_.push_back(call);
  return call.accepted ? TRUE : FALSE;
}

LRESULT CALLBACK FakeTaskbar::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  // Before WM_NCCREATE the user data is still 0, so those messages fall through to DefWindowProcW.
  auto* self = reinterpret_cast<FakeTaskbar*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self && message == WM_COPYDATA && lParam) {
    // The procedure is noexcept, so an exception from OnCopyData, such as a failed allocation, is
    // caught here and answered FALSE.
    try {
      return self->OnCopyData(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    } catch (...) {
      return FALSE;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace testsupport
