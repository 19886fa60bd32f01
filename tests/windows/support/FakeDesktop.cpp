// Builds and tears down the stand-in desktop window tree that the player looks for.
#include "support/FakeDesktop.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace testsupport {
namespace {

constexpr wchar_t kProgmanClass[] = L"Progman";
constexpr wchar_t kWorkerClass[] = L"WorkerW";
constexpr wchar_t kDefViewClass[] = L"SHELLDLL_DefView";

constexpr COLORREF kDesktopColor = RGB(0x3A, 0x6E, 0xA5);
constexpr int kIconSize = 32;

// Icons of the system's shell library by resource id (computer, folder, recycle bin, text file),
// so the desktop looks like one; the stock application icon stands in for any that is missing.
constexpr std::array<WORD, FakeDesktop::kIcons.size()> kShellIconIds{16, 4, 33, 152};

struct IconDeleter {
  void operator()(HICON icon) const noexcept { DestroyIcon(icon); }
};
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

struct LibraryDeleter {
  void operator()(HMODULE module) const noexcept { FreeLibrary(module); }
};
using UniqueLibrary = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryDeleter>;

struct DcDeleter {
  void operator()(HDC dc) const noexcept { DeleteDC(dc); }
};
using UniqueDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

[[noreturn]] void Fail(const char* what) {
  throw std::runtime_error(std::string("FakeDesktop: cannot create ") + what + " (error " +
                           std::to_string(GetLastError()) + ")");
}

RECT ScreenRect() {
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace

FakeDesktop::FakeDesktop(DesktopLayout layout) {
  try {
    Build(layout);
  } catch (...) {
    TearDown();
    throw;
  }
}

FakeDesktop::~FakeDesktop() {
  TearDown();
}

void FakeDesktop::RegisterClasses() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
  if (!InitCommonControlsEx(&controls)) Fail("the common controls");
  // Registered once per process; later desktops (and other test code) find them in place.
  for (const wchar_t* name : {kProgmanClass, kWorkerClass, kDefViewClass}) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BACKGROUND + 1);
    windowClass.lpszClassName = name;
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
      Fail("a window class");
    }
  }
}

HWND FakeDesktop::CreateTopLevel(const wchar_t* className, const wchar_t* title, const RECT& screen) {
  HWND window =
      CreateWindowExW(WS_EX_TOOLWINDOW, className, title, WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                      screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
                      nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (!window) Fail("a top-level window");
  return window;
}

void FakeDesktop::Build(DesktopLayout layout) {
  RegisterClasses();
  const RECT screen = ScreenRect();
  progman_ = CreateTopLevel(kProgmanClass, L"Program Manager", screen);
  if (layout == DesktopLayout::WorkerW) {
    emptyWorker_ = CreateTopLevel(kWorkerClass, L"", screen);
    viewWorker_ = CreateTopLevel(kWorkerClass, L"", screen);
    BuildView(viewWorker_, screen);
  } else {
    BuildView(progman_, screen);
  }
  BuildIcons();
  PlaceIcons();

  // Each window in turn goes to the very bottom, so they end up in this order from top to bottom,
  // below every other window. FindWindowExW walks top-level windows in that order. The spare
  // WorkerW stays hidden, as explorer's spare ones are, so it does not cover the icons. Progman
  // is shown last: once it is visible, the desktop is complete.
  for (HWND window : {emptyWorker_, viewWorker_, progman_}) {
    if (!window) continue;
    UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    if (window != emptyWorker_) flags |= SWP_SHOWWINDOW;
    SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, flags);
  }
}

void FakeDesktop::BuildView(HWND parent, const RECT& screen) {
  const int width = screen.right - screen.left;
  const int height = screen.bottom - screen.top;
  defView_ = CreateWindowExW(0, kDefViewClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                             0, 0, width, height, parent, nullptr, GetModuleHandleW(nullptr), this);
  if (!defView_) Fail("the view window");
  // No LVS_AUTOARRANGE: the icons keep the positions given to them.
  listView_ = CreateWindowExW(0, WC_LISTVIEWW, L"FolderView",
                              WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | LVS_ICON | LVS_SHAREIMAGELISTS, 0, 0,
                              width, height, defView_, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!listView_) Fail("the list view");
}

void FakeDesktop::BuildIcons() {
  images_ =
      ImageList_Create(kIconSize, kIconSize, ILC_COLOR32 | ILC_MASK, static_cast<int>(kIcons.size()), 0);
  if (!images_) Fail("the image list");
  UniqueLibrary shell(LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE));
  for (WORD id : kShellIconIds) {
    UniqueIcon icon;
    if (shell) {
      icon.reset(static_cast<HICON>(
          LoadImageW(shell.get(), MAKEINTRESOURCEW(id), IMAGE_ICON, kIconSize, kIconSize, LR_DEFAULTCOLOR)));
    }
    // The stock icon is shared by the system and must not be destroyed, unlike a loaded one.
    if (ImageList_AddIcon(images_, icon ? icon.get() : LoadIconW(nullptr, IDI_APPLICATION)) < 0) {
      Fail("an icon");
    }
  }
  SendMessageW(listView_, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(images_));
  SendMessageW(listView_, LVM_SETBKCOLOR, 0, kDesktopColor);
  SendMessageW(listView_, LVM_SETTEXTBKCOLOR, 0, CLR_NONE);
  SendMessageW(listView_, LVM_SETTEXTCOLOR, 0, RGB(0xFF, 0xFF, 0xFF));

  for (int index = 0; index < static_cast<int>(kIcons.size()); ++index) {
    std::wstring label(kIcons[index].label);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = index;
    item.iImage = index;
    item.pszText = label.data();
    if (SendMessageW(listView_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)) != index) {
      Fail("a list view item");
    }
  }
}

void FakeDesktop::PlaceIcons() {
  // Wine's list view arranges all its icons when it first paints, which would undo the places
  // given before. Having it paint once into a memory DC gets that over with, still hidden.
  if (UniqueDc memoryDc{CreateCompatibleDC(nullptr)}) {
    SendMessageW(listView_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memoryDc.get()), PRF_CLIENT);
  }
  for (int index = 0; index < static_cast<int>(kIcons.size()); ++index) {
    const POINT position = kIcons[index].position;
    SendMessageW(listView_, LVM_SETITEMPOSITION, index, MAKELPARAM(position.x, position.y));
  }
}

void FakeDesktop::TearDown() noexcept {
  tearingDown_ = true;
  // Destroying a top-level window takes its view and list view with it.
  for (HWND* window : {&viewWorker_, &emptyWorker_, &progman_}) {
    if (*window) DestroyWindow(*window);
    *window = nullptr;
  }
  defView_ = nullptr;
  listView_ = nullptr;
  if (images_) ImageList_Destroy(images_);
  images_ = nullptr;
}

void FakeDesktop::OnWindowDestroyed(HWND window) noexcept {
  if (window == defView_) {
    defView_ = nullptr;
    listView_ = nullptr;
  }
  for (HWND* topLevel : {&progman_, &emptyWorker_, &viewWorker_}) {
    if (*topLevel == window) *topLevel = nullptr;
  }
  if (quitWhenDestroyed_ && !tearingDown_) PostQuitMessage(0);
}

LRESULT CALLBACK FakeDesktop::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  } else if (message == WM_NCDESTROY) {
    if (auto* desktop = reinterpret_cast<FakeDesktop*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
      desktop->OnWindowDestroyed(window);
    }
  }
  // Everything else, WM_CLOSE included (which destroys the window), as any plain window does.
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace testsupport
