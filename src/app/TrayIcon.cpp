// The tray icon's record and its life; the seams the application calls (add, delete, the
// icon's mouse messages) are here too.
#include "app/TrayIcon.h"

#include <string>

#include "app/Application.h"
#include "app/Language.h"
#include "app/ShellResources.h"
#include "app/Subsystems.h"
#include "app/TrayCommands.h"
#include "app/TrayMenu.h"

namespace app {
namespace {

constexpr wchar_t kTip[] = L"Quillmarsh Wallpaper Manager";

template <std::size_t N>
void CopyText(wchar_t (&field)[N], const std::wstring& text) {
  lstrcpynW(field, text.c_str(), static_cast<int>(N));
}

}  // namespace

NOTIFYICONDATAW TrayIcon::Record(HWND window) {
  NOTIFYICONDATAW record{};
  // The whole structure of this build: a smaller size makes the shell drop the balloon texts.
  record.cbSize = sizeof(record);
  record.hWnd = window;
  record.uID = kTrayIconId;
  record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO;
  record.uCallbackMessage = kTrayIconMessage;
  record.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kTrayIconResource));
  CopyText(record.szTip, kTip);
  CopyText(record.szInfo, GetString(kRunningString));
  CopyText(record.szInfoTitle, GetString(kProductString));
  return record;
}

bool TrayIcon::Add(HWND window) {
  if (watch_.Create()) watch_.OnTaskbarCreated([this] { OnTaskbarCreated(); });
  window_ = window;
  NOTIFYICONDATAW record = Record(window);
  shown_ = Shell_NotifyIconW(NIM_ADD, &record) != FALSE;
  return shown_;
}

void TrayIcon::Remove(HWND window) {
  NOTIFYICONDATAW record{};
  record.cbSize = sizeof(record);
  record.hWnd = window;
  record.uID = kTrayIconId;
  Shell_NotifyIconW(NIM_DELETE, &record);
  window_ = nullptr;
  shown_ = false;
}

// A new taskbar knows no icons: ours goes back while it is wanted, whether or not the old
// taskbar (if any) had taken it.
void TrayIcon::OnTaskbarCreated() {
  if (!window_ || !IsWindow(window_)) return;
  NOTIFYICONDATAW record = Record(window_);
  shown_ = Shell_NotifyIconW(NIM_ADD, &record) != FALSE;
}

TrayIcon& TheTrayIcon() {
  static TrayIcon icon;
  return icon;
}

// Start-up goes on without the icon (no taskbar yet at log-on): it comes with the taskbar.
bool AddTrayIcon(HWND window) {
  TheTrayIcon().Add(window);
  return true;
}

void RemoveTrayIcon(HWND window) {
  TheTrayIcon().Remove(window);
}

void DeleteTrayIcon(HWND window) {
  RemoveTrayIcon(window);
}

// Left and right button-up both open the menu at the cursor; the chosen command is carried out
// as the player window's WM_COMMAND would be.
void ShowTrayMenu(HWND window, LPARAM event) {
  if (event != WM_LBUTTONUP && event != WM_RBUTTONUP) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  const SettingsStore& settings = TheApplication().Settings();
  TrayMenuState state;
  state.picturePosition = settings.PicturePosition();
  state.iconsVisible = DesktopIconsVisible();
  state.iconSmoothing = settings.IconSmoothing();
  state.monitors = settings.Monitors();
  const MenuHandle menu = BuildTrayMenu(GetModuleHandleW(nullptr), settings.LanguageId(), state);
  if (!menu) return;
  const UINT chosen = TheTrayIcon().watchWindow().TrackMenu(GetSubMenu(menu.get(), 0), cursor);
  if (chosen != 0) OnCommand(window, chosen);
}

void OnTrayIconEvent(HWND window, LPARAM event) {
  ShowTrayMenu(window, event);
}

}  // namespace app
