// The private desktop view: a minimal shell browser that hosts the desktop folder's own view
// (with its "SysListView32") in the player window, so that clicks, menus, renaming and drag
// and drop on the icons work as on the real desktop, while the view's painting is diverted
// into a bitmap that the player draws over the animation. Each frame the private view follows
// explorer's icon view (positions by label, icon size) and drags made in it go back to
// explorer's view.
#pragma once

#include <windows.h>

#include <shlobj.h>
#include <wrl/client.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "desktop/CaptureSurface.h"
#include "desktop/icons/IconMap.h"
#include "desktop/icons/IconRect.h"

namespace desktop {

class DS_Desktop final : public IShellBrowser {
 public:
  // Where an icon without a place in explorer's view is parked, far outside the screen.
  static constexpr POINT kParkedPosition{10000, 10000};

  DS_Desktop() = default;
  ~DS_Desktop();
  DS_Desktop(const DS_Desktop&) = delete;
  DS_Desktop& operator=(const DS_Desktop&) = delete;

  // Creates the desktop folder's view in `playerWindow`, hidden until the first full
  // synchronisation. `renderFrame` draws one frame at once after a capture (may be empty).
  // False when the folder offers no view. Needs OLE on this thread.
  bool AttachDesktopView(HWND playerWindow, std::function<void()> renderFrame = {});
  // Revokes the drop targets, then deactivates and destroys the view; before the windows go.
  void DetachDesktopView() noexcept;

  // The player window changed size: the view covers it again, the capture bitmap takes its
  // size and the next frame synchronises and captures the icons anew.
  void FollowPlayerWindow();

  // Once per frame: follows explorer's view. True while the layout is kept and icons exist.
  bool UpdateIcons();
  bool IconsVisible();
  // Shows or hides the icons (the private view's, or explorer's own without one) and tells
  // the player whether to draw them; returns whether they are visible now.
  bool ToggleIcons();
  // Shows explorer's icon view again if ToggleIcons hid it (at exit and suspend).
  void RestoreExplorerIcons();

  HWND viewWindow() const { return viewWindow_; }
  HWND privateListView() const { return listView_; }
  HWND explorerListView();
  const IconRect& iconBounds() const { return bounds_; }
  const CaptureSurface& capture() const { return capture_; }
  const std::vector<int>& dragList() const { return drag_; }

  // IUnknown, IOleWindow, IShellBrowser.
  IFACEMETHODIMP QueryInterface(REFIID riid, void** out) override;
  IFACEMETHODIMP_(ULONG) AddRef() override;
  IFACEMETHODIMP_(ULONG) Release() override;
  IFACEMETHODIMP GetWindow(HWND* out) override;
  IFACEMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  IFACEMETHODIMP InsertMenusSB(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
  IFACEMETHODIMP SetMenuSB(HMENU, HOLEMENU, HWND) override { return E_NOTIMPL; }
  IFACEMETHODIMP RemoveMenusSB(HMENU) override { return E_NOTIMPL; }
  IFACEMETHODIMP SetStatusTextSB(LPCWSTR) override { return E_NOTIMPL; }
  IFACEMETHODIMP EnableModelessSB(BOOL) override { return E_NOTIMPL; }
  IFACEMETHODIMP TranslateAcceleratorSB(MSG*, WORD) override { return S_OK; }
  IFACEMETHODIMP BrowseObject(PCUIDLIST_RELATIVE, UINT) override { return E_NOTIMPL; }
  IFACEMETHODIMP GetViewStateStream(DWORD, IStream**) override { return E_NOTIMPL; }
  IFACEMETHODIMP GetControlWindow(UINT id, HWND* out) override;
  IFACEMETHODIMP SendControlMsg(UINT id, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* out) override;
  IFACEMETHODIMP QueryActiveShellView(IShellView** out) override;
  IFACEMETHODIMP OnViewWindowActive(IShellView*) override { return E_NOTIMPL; }
  IFACEMETHODIMP SetToolbarItems(LPTBBUTTONSB, UINT, UINT) override { return E_NOTIMPL; }

 private:
  static LRESULT CALLBACK ListViewHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self) noexcept;
  static LRESULT CALLBACK ViewWindowHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self) noexcept;
  LRESULT OnListViewPaint(HWND window);
  void OnBeginDrag();
  void SetUpCapture();

  void SynchroniseAll(int count);
  void ApplyDrag(int count);
  IconPlace* FindIconEntry(int index);
  std::optional<std::u16string> PrivateLabel(int index) const;
  POINT PrivatePosition(int index) const;
  void MatchIconSize();
  void ComputeIconBounds(int count);
  void CaptureIcons();

  ULONG references_ = 0;
  int storedCount_ = 0;
  Microsoft::WRL::ComPtr<IShellView> view_;
  Microsoft::WRL::ComPtr<IDropTarget> dropTarget_;
  std::vector<HWND> dropRegistrations_;  // revoked at detach, before the windows go
  HWND playerWindow_ = nullptr;
  HWND viewWindow_ = nullptr;
  HWND listView_ = nullptr;
  HWND explorerListView_ = nullptr;  // cached; looked up again once it is no longer a window
  bool hidExplorerIcons_ = false;
  IconMap icons_;
  std::vector<int> drag_;
  CaptureSurface capture_;
  IconRect bounds_;
  std::function<void()> renderFrame_;
};

}  // namespace desktop
