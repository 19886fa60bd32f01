// A stand-in for explorer's desktop window tree (Progman, WorkerW, SHELLDLL_DefView, icon list view).
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <string_view>

namespace testsupport {

// Where the desktop's view window lives: under "Progman" (the usual desktop), or under a "WorkerW"
// window (explorer with the wallpaper slideshow on), in which case "Progman" has no view at all.
enum class DesktopLayout { Progman, WorkerW };

// One icon of the fake desktop: its label and its position in the list view (upper-left corner of
// the item, as LVM_SETITEMPOSITION and LVM_GETITEMPOSITION report it).
struct DesktopIcon {
  std::wstring_view label;
  POINT position;
};

// Builds the desktop windows on the calling thread, which must pump messages while others talk to
// them, and destroys them on destruction. Layouts (top-level windows in Z order, top first):
//   Progman: "Progman" -> "SHELLDLL_DefView" -> "SysListView32".
//   WorkerW: "WorkerW" (hidden, no view), "WorkerW" -> "SHELLDLL_DefView" -> "SysListView32",
//            "Progman" (no view).
// Top-level windows cover the screen and sit at the bottom of the Z order, as explorer's do.
// Progman is shown last, so another process knows the desktop is complete once Progman is visible.
// Throws std::runtime_error when a window cannot be created.
class FakeDesktop {
 public:
  static constexpr std::array<DesktopIcon, 4> kIcons{{
      {L"Computer", {16, 12}},
      {L"Documents", {16, 108}},
      {L"Recycle Bin", {16, 204}},
      {L"Readme.txt", {112, 12}},
  }};

  explicit FakeDesktop(DesktopLayout layout = DesktopLayout::Progman);
  ~FakeDesktop();
  FakeDesktop(const FakeDesktop&) = delete;
  FakeDesktop& operator=(const FakeDesktop&) = delete;

  // When one of the desktop's windows is closed or destroyed by anyone but this object (as when
  // explorer ends), post WM_QUIT with exit code 0 to the thread. For programs that host the desktop.
  void QuitWhenDestroyed(bool quit) { quitWhenDestroyed_ = quit; }

  // Handles are null for windows the layout does not have or that were destroyed meanwhile.
  HWND progman() const { return progman_; }
  HWND emptyWorker() const { return emptyWorker_; }  // WorkerW layout: the first "WorkerW", no view
  HWND viewWorker() const { return viewWorker_; }    // WorkerW layout: the "WorkerW" with the view
  HWND defView() const { return defView_; }
  HWND listView() const { return listView_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
  static void RegisterClasses();
  HWND CreateTopLevel(const wchar_t* className, const wchar_t* title, const RECT& screen);
  void OnWindowDestroyed(HWND window) noexcept;
  void Build(DesktopLayout layout);
  void BuildView(HWND parent, const RECT& screen);
  void BuildIcons();
  void PlaceIcons();
  void TearDown() noexcept;

  HWND progman_ = nullptr;
  HWND emptyWorker_ = nullptr;
  HWND viewWorker_ = nullptr;
  HWND defView_ = nullptr;
  HWND listView_ = nullptr;
  HIMAGELIST images_ = nullptr;  // shared with the list view (LVS_SHAREIMAGELISTS), freed here
  bool tearingDown_ = false;
  bool quitWhenDestroyed_ = false;
};

}  // namespace testsupport
