// The shell browser's COM table, attaching the desktop folder's view to the player window,
// its teardown, and the two window hooks that divert the view's painting.
#include "desktop/DS_Desktop.h"

#include <commctrl.h>

#include "player/DS_Player.h"

namespace desktop {
namespace {

constexpr UINT_PTR kHookId = 1;
constexpr UINT kFolderFlags = static_cast<UINT>(FWF_DESKTOP) | FWF_TRANSPARENT | FWF_NOSCROLL | FWF_NOWEBVIEW;
// Text on a plain desktop: white labels on the key colour, which the capture keys out.
constexpr COLORREF kKeyBrushColor = RGB(1, 1, 1);
constexpr COLORREF kLabelColor = RGB(0xFF, 0xFF, 0xFF);

}  // namespace

DS_Desktop::~DS_Desktop() {
  DetachDesktopView();
}

IFACEMETHODIMP DS_Desktop::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (riid == IID_IUnknown || riid == IID_IOleWindow || riid == IID_IShellBrowser) {
    *out = static_cast<IShellBrowser*>(this);
    AddRef();
    return S_OK;
  }
  return E_NOINTERFACE;
}

// The object lives as long as its owner; the count is kept for the view's sake only.
IFACEMETHODIMP_(ULONG) DS_Desktop::AddRef() {
  return ++references_;
}

IFACEMETHODIMP_(ULONG) DS_Desktop::Release() {
  return references_ > 0 ? --references_ : 0;
}

IFACEMETHODIMP DS_Desktop::GetWindow(HWND* out) {
  if (!out) return E_POINTER;
  *out = playerWindow_;
  return S_OK;
}

IFACEMETHODIMP DS_Desktop::GetControlWindow(UINT id, HWND* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return id == FCW_STATUS ? S_OK : E_NOTIMPL;
}

IFACEMETHODIMP DS_Desktop::SendControlMsg(UINT id, UINT, WPARAM, LPARAM, LRESULT* out) {
  if (!out) return E_POINTER;
  *out = 0;
  // There is no status bar: a message to it reaches no window.
  return id == FCW_STATUS ? S_OK : E_NOTIMPL;
}

IFACEMETHODIMP DS_Desktop::QueryActiveShellView(IShellView** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!view_) return E_FAIL;
  view_->AddRef();
  *out = view_.Get();
  return S_OK;
}

bool DS_Desktop::AttachDesktopView(HWND playerWindow, std::function<void()> renderFrame) {
  DetachDesktopView();
  playerWindow_ = playerWindow;
  renderFrame_ = std::move(renderFrame);
  Microsoft::WRL::ComPtr<IShellFolder> folder;
  if (FAILED(SHGetDesktopFolder(&folder)) || !folder) return false;
  if (FAILED(folder->CreateViewObject(playerWindow, IID_PPV_ARGS(&view_))) || !view_) {
    view_.Reset();
    return false;
  }
  AddRef();  // the browser's own hold on itself while a view exists

  FOLDERSETTINGS settings{FVM_ICON, kFolderFlags};
  wchar_t wallpaper[MAX_PATH] = {};
  SystemParametersInfoW(SPI_GETDESKWALLPAPER, MAX_PATH, wallpaper, 0);
  RECT rect{};
  GetClientRect(playerWindow, &rect);
  HWND viewWindow = nullptr;
  if (FAILED(view_->CreateViewWindow(nullptr, &settings, this, &rect, &viewWindow)) || !viewWindow) {
    view_.Reset();
    Release();
    return false;
  }
  viewWindow_ = viewWindow;
  view_->UIActivate(SVUIA_ACTIVATE_NOFOCUS);

  // Files dropped anywhere on the wallpaper go to the desktop folder.
  if (SUCCEEDED(view_->QueryInterface(IID_PPV_ARGS(&dropTarget_))) && dropTarget_) {
    for (HWND window : {viewWindow_, playerWindow_}) {
      if (SUCCEEDED(RegisterDragDrop(window, dropTarget_.Get()))) dropRegistrations_.push_back(window);
    }
  }
  listView_ = FindWindowExW(viewWindow_, nullptr, L"SysListView32", nullptr);
  ShowWindow(viewWindow_, SW_HIDE);  // shown by the first full synchronisation
  if (listView_ && wallpaper[0] == L'\0') {
    SendMessageW(listView_, LVM_SETTEXTCOLOR, 0, kLabelColor);
    SendMessageW(listView_, LVM_SETBKCOLOR, 0, kKeyBrushColor);
    SendMessageW(listView_, LVM_SETTEXTBKCOLOR, 0, kKeyBrushColor);
  }
  SetUpCapture();
  SetWindowSubclass(viewWindow_, ViewWindowHook, kHookId, reinterpret_cast<DWORD_PTR>(this));
  if (listView_) SetWindowSubclass(listView_, ListViewHook, kHookId, reinterpret_cast<DWORD_PTR>(this));
  return true;
}

// The capture bitmap has the player window's size; the list view's DC is only borrowed.
void DS_Desktop::SetUpCapture() {
  if (!listView_) return;
  RECT rect{};
  GetClientRect(playerWindow_, &rect);
  if (HDC reference = GetDC(listView_)) {
    capture_.Create(reference, rect.right - rect.left, rect.bottom - rect.top);
    ReleaseDC(listView_, reference);
  }
}

void DS_Desktop::FollowPlayerWindow() {
  if (!view_ || !IsWindow(viewWindow_)) return;
  RECT rect{};
  GetClientRect(playerWindow_, &rect);
  SetWindowPos(viewWindow_, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  capture_.Reset();
  SetUpCapture();
  storedCount_ = 0;
  if (listView_) InvalidateRect(listView_, nullptr, TRUE);
}

void DS_Desktop::DetachDesktopView() noexcept {
  if (!view_) return;
  if (IsWindow(listView_)) RemoveWindowSubclass(listView_, ListViewHook, kHookId);
  if (IsWindow(viewWindow_)) RemoveWindowSubclass(viewWindow_, ViewWindowHook, kHookId);
  for (HWND window : dropRegistrations_) RevokeDragDrop(window);
  dropRegistrations_.clear();
  dropTarget_.Reset();
  view_->UIActivate(SVUIA_DEACTIVATE);
  view_->DestroyViewWindow();
  view_.Reset();
  Release();
  viewWindow_ = nullptr;
  listView_ = nullptr;
  capture_.Reset();
  drag_.clear();
  storedCount_ = 0;
}

LRESULT CALLBACK DS_Desktop::ListViewHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR id, DWORD_PTR self) noexcept {
  try {
    if (message == WM_PAINT) return reinterpret_cast<DS_Desktop*>(self)->OnListViewPaint(window);
    if (message == WM_NCDESTROY) RemoveWindowSubclass(window, ListViewHook, id);
  } catch (...) {
    // Nothing may unwind into the list view; the message goes on as usual.
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

// The list view paints into the capture bitmap instead of the screen; the player then draws
// the captured icons at once.
LRESULT DS_Desktop::OnListViewPaint(HWND window) {
  if (capture_) {
    capture_.FillKey();
    DefSubclassProc(window, WM_PAINT, reinterpret_cast<WPARAM>(capture_.dc()), 0);
    GdiFlush();
    if (DS_Player::Published()) CaptureIcons();
  }
  ValidateRgn(window, nullptr);
  if (DS_Player::Published() && renderFrame_) renderFrame_();
  return 0;
}

LRESULT CALLBACK DS_Desktop::ViewWindowHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR id, DWORD_PTR self) noexcept {
  try {
    switch (message) {
      case WM_PAINT:
        // The view window never paints: the animation shows through it. Only its own area is
        // validated; the list view inside must still get its paint, which is the capture.
        RedrawWindow(window, nullptr, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
        return 0;
      case WM_PRINT:
      case WM_PRINTCLIENT:
        return 0;
      case WM_ERASEBKGND: {
        // A transparent list view's background comes out in the key colour.
        RECT rect{};
        GetClientRect(window, &rect);
        if (HBRUSH brush = CreateSolidBrush(kKeyBrushColor)) {
          FillRect(reinterpret_cast<HDC>(wParam), &rect, brush);
          DeleteObject(brush);
        }
        return 0;
      }
      case WM_NOTIFY:
        if (reinterpret_cast<const NMHDR*>(lParam)->code == LVN_BEGINDRAG) {
          reinterpret_cast<DS_Desktop*>(self)->OnBeginDrag();
        }
        break;
      case WM_NCDESTROY:
        RemoveWindowSubclass(window, ViewWindowHook, id);
        break;
      default:
        break;
    }
  } catch (...) {
    // Nothing may unwind into the view; the message goes on as usual.
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

// Notes the selected items in index order; the next frame moves them in explorer's view too.
void DS_Desktop::OnBeginDrag() {
  drag_.clear();
  if (!listView_ || SendMessageW(listView_, LVM_GETSELECTEDCOUNT, 0, 0) <= 0) return;
  const int count = static_cast<int>(SendMessageW(listView_, LVM_GETITEMCOUNT, 0, 0));
  int item = -1;
  while (static_cast<int>(drag_.size()) < count) {
    item = static_cast<int>(SendMessageW(listView_, LVM_GETNEXTITEM, item, LVNI_SELECTED));
    if (item < 0) break;
    drag_.push_back(item);
  }
}

}  // namespace desktop
