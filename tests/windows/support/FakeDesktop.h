// A stand-in for explorer's desktop window tree (Progman, WorkerW, SHELLDLL_DefView, icon list
// view) whose icon view holds the desktop folder's real items, labelled as the shell names them.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// Where the desktop's view window lives: under "Progman" (the usual desktop), or under a "WorkerW"
// window (explorer with the wallpaper slideshow on), in which case "Progman" has no view at all.
enum class DesktopLayout { Progman, WorkerW };

struct DesktopOptions {
  DesktopLayout layout = DesktopLayout::Progman;
  int iconSize = 32;             // 32 or 48 pixels
  bool hideIcons = false;        // the list view hidden, as with desktop icons switched off
  std::vector<POINT> positions;  // item i at positions[i]; the default grid for the rest
};

// One icon of the fake desktop: its label and its position in the list view (upper-left corner of
// the item, as LVM_SETITEMPOSITION and LVM_GETITEMPOSITION report it).
struct DesktopIcon {
  std::wstring label;
  POINT position;
};

// The desktop folder's items, labelled as the shell's own desktop view labels them, in the
// folder's enumeration order. Needs COM on the calling thread.
std::vector<std::wstring> ShellDesktopLabels();

// Builds the desktop windows on the calling thread, which must pump messages while others talk to
// them, and destroys them on destruction. Layouts (top-level windows in Z order, top first):
//   Progman: "Progman" -> "SHELLDLL_DefView" -> "SysListView32".
//   WorkerW: "WorkerW" (hidden, no view), "WorkerW" -> "SHELLDLL_DefView" -> "SysListView32",
//            "Progman" (no view).
// Top-level windows cover the screen and sit at the bottom of the Z order, as explorer's do.
// Progman is shown last, so another process knows the desktop is complete once Progman is visible.
// Files added through AddFile are deleted again on destruction.
// Throws std::runtime_error when a window cannot be created.
class FakeDesktop {
 public:
  // Test files on the desktop share this prefix; each gets a name of its own.
  static constexpr wchar_t kTestFilePrefix[] = L"vivistra-test-";

  explicit FakeDesktop(DesktopLayout layout = DesktopLayout::Progman);
  explicit FakeDesktop(const DesktopOptions& options);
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

  // The icons as placed, in item order.
  const std::vector<DesktopIcon>& icons() const { return icons_; }

  // Creates a new empty file on the desktop (a unique name with the shared prefix), tells the
  // shell about it and adds its icon at `position` (the next grid place by default). Returns
  // the icon's label.
  std::wstring AddFile(std::optional<POINT> position = std::nullopt);
  // Deletes a file made by AddFile, tells the shell and removes its icon.
  void RemoveFile(const std::wstring& label);

  // The default grid place of item `index`: columns of icons down the left of the screen.
  static POINT GridPosition(int index);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
  static void RegisterClasses();
  HWND CreateTopLevel(const wchar_t* className, const wchar_t* title, const RECT& screen);
  void OnWindowDestroyed(HWND window) noexcept;
  void Build(const DesktopOptions& options);
  void BuildView(HWND parent, const RECT& screen);
  void BuildIcons(const DesktopOptions& options);
  void InsertIcon(const std::wstring& label, const std::wstring& path, POINT position);
  void TearDown() noexcept;

  HWND progman_ = nullptr;
  HWND emptyWorker_ = nullptr;
  HWND viewWorker_ = nullptr;
  HWND defView_ = nullptr;
  HWND listView_ = nullptr;
  HIMAGELIST images_ = nullptr;  // shared with the list view (LVS_SHAREIMAGELISTS), freed here
  int iconSize_ = 32;
  std::vector<DesktopIcon> icons_;
  std::vector<std::pair<std::wstring, std::wstring>> files_;  // label, path of files made here
  bool comInitialized_ = false;
  bool tearingDown_ = false;
  bool quitWhenDestroyed_ = false;
};

}  // namespace testsupport
