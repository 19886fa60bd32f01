// Builds and tears down the stand-in desktop window tree that the player looks for, with the
// desktop folder's items in its icon view.
#include "support/FakeDesktop.h"

#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <wrl/client.h>

#include <algorithm>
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
constexpr int kGridStep = 96;

struct PidlDeleter {
  void operator()(ITEMIDLIST* pidl) const noexcept { CoTaskMemFree(pidl); }
};
using UniquePidl = std::unique_ptr<ITEMIDLIST, PidlDeleter>;

struct IconDeleter {
  void operator()(HICON icon) const noexcept { DestroyIcon(icon); }
};
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

struct DcDeleter {
  void operator()(HDC dc) const noexcept { DeleteDC(dc); }
};
using UniqueDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

[[noreturn]] void Fail(const char* what) {
  throw std::runtime_error(std::string("FakeDesktop: cannot create ") + what + " (error " +
                           std::to_string(GetLastError()) + ")");
}

// Explorer's desktop spans every monitor (the virtual screen); with one monitor that is the screen.
RECT ScreenRect() {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

// A desktop item as the enumeration gives it: the shell's label and its path (empty for items
// that are no files, such as "My Computer").
struct ShellItem {
  std::wstring label;
  std::wstring path;
};

std::vector<ShellItem> ShellDesktopItems() {
  std::vector<ShellItem> items;
  const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  struct ComScope {
    bool initialized;
    ~ComScope() {
      if (initialized) CoUninitialize();
    }
  } scope{com};
  Microsoft::WRL::ComPtr<IShellFolder> desktop;
  if (FAILED(SHGetDesktopFolder(&desktop))) return items;
  Microsoft::WRL::ComPtr<IEnumIDList> list;
  if (desktop->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &list) != S_OK || !list)
    return items;
  ITEMIDLIST* next = nullptr;
  while (list->Next(1, &next, nullptr) == S_OK) {
    UniquePidl pidl(next);
    ShellItem item;
    STRRET name{};
    wchar_t text[MAX_PATH] = {};
    // The desktop view labels its items with their in-folder names.
    if (SUCCEEDED(desktop->GetDisplayNameOf(pidl.get(), SHGDN_INFOLDER, &name)) &&
        SUCCEEDED(StrRetToBufW(&name, pidl.get(), text, MAX_PATH))) {
      item.label = text;
    }
    wchar_t path[MAX_PATH] = {};
    if (SHGetPathFromIDListW(pidl.get(), path)) item.path = path;
    items.push_back(std::move(item));
  }
  return items;
}

std::wstring DesktopDirectory() {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, path))) {
    Fail("the desktop folder's path");
  }
  return path;
}

// The item's large shell icon, or null.
UniqueIcon ShellIcon(const std::wstring& path) {
  if (path.empty()) return nullptr;
  SHFILEINFOW info{};
  if (!SHGetFileInfoW(path.c_str(), 0, &info, sizeof(info), SHGFI_ICON | SHGFI_LARGEICON)) return nullptr;
  return UniqueIcon(info.hIcon);
}

}  // namespace

std::vector<std::wstring> ShellDesktopLabels() {
  std::vector<std::wstring> labels;
  for (ShellItem& item : ShellDesktopItems()) labels.push_back(std::move(item.label));
  return labels;
}

POINT FakeDesktop::GridPosition(int index) {
  const int rows = std::max(1, static_cast<int>(ScreenRect().bottom - 12) / kGridStep);
  return {16 + kGridStep * (index / rows), 12 + kGridStep * (index % rows)};
}

namespace {

DesktopOptions WithLayout(DesktopLayout layout) {
  DesktopOptions options;
  options.layout = layout;
  return options;
}

}  // namespace

FakeDesktop::FakeDesktop(DesktopLayout layout) : FakeDesktop(WithLayout(layout)) {}

FakeDesktop::FakeDesktop(const DesktopOptions& options) {
  comInitialized_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  try {
    Build(options);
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

void FakeDesktop::Build(const DesktopOptions& options) {
  RegisterClasses();
  const RECT screen = ScreenRect();
  progman_ = CreateTopLevel(kProgmanClass, L"Program Manager", screen);
  if (options.layout == DesktopLayout::WorkerW) {
    emptyWorker_ = CreateTopLevel(kWorkerClass, L"", screen);
    viewWorker_ = CreateTopLevel(kWorkerClass, L"", screen);
    BuildView(viewWorker_, screen);
  } else {
    BuildView(progman_, screen);
  }
  BuildIcons(options);
  if (options.hideIcons) ShowWindow(listView_, SW_HIDE);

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

void FakeDesktop::BuildIcons(const DesktopOptions& options) {
  iconSize_ = options.iconSize;
  images_ = ImageList_Create(iconSize_, iconSize_, ILC_COLOR32 | ILC_MASK, 8, 8);
  if (!images_) Fail("the image list");
  SendMessageW(listView_, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(images_));
  SendMessageW(listView_, LVM_SETBKCOLOR, 0, kDesktopColor);
  SendMessageW(listView_, LVM_SETTEXTBKCOLOR, 0, CLR_NONE);
  SendMessageW(listView_, LVM_SETTEXTCOLOR, 0, RGB(0xFF, 0xFF, 0xFF));
  const std::vector<ShellItem> items = ShellDesktopItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const POINT position =
        i < options.positions.size() ? options.positions[i] : GridPosition(static_cast<int>(i));
    InsertIcon(items[i].label, items[i].path, position);
  }
  // Wine's list view arranges all its icons when it first paints, which would undo the places
  // given. Having it paint once into a memory DC gets that over with, still hidden.
  if (UniqueDc memoryDc{CreateCompatibleDC(nullptr)}) {
    SendMessageW(listView_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memoryDc.get()), PRF_CLIENT);
  }
  for (std::size_t i = 0; i < icons_.size(); ++i) {
    const POINT position = icons_[i].position;
    SendMessageW(listView_, LVM_SETITEMPOSITION, i, MAKELPARAM(position.x, position.y));
  }
}

void FakeDesktop::InsertIcon(const std::wstring& label, const std::wstring& path, POINT position) {
  const int index = static_cast<int>(icons_.size());
  // The stock icon stands in for items without an icon of their own; it is shared by the
  // system and must not be destroyed, unlike a loaded one.
  UniqueIcon icon = ShellIcon(path);
  const int image = ImageList_AddIcon(images_, icon ? icon.get() : LoadIconW(nullptr, IDI_APPLICATION));
  std::wstring text(label);
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = index;
  item.iImage = image;
  item.pszText = text.data();
  if (SendMessageW(listView_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)) != index) {
    Fail("a list view item");
  }
  SendMessageW(listView_, LVM_SETITEMPOSITION, index, MAKELPARAM(position.x, position.y));
  icons_.push_back({label, position});
}

std::wstring FakeDesktop::AddFile(std::optional<POINT> position) {
  static int counter = 0;
  const std::wstring path = DesktopDirectory() + L"\\" + kTestFilePrefix +
                            std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter) +
                            L".txt";
  std::vector<std::wstring> before = ShellDesktopLabels();
  HANDLE file =
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) Fail("a test file on the desktop");
  CloseHandle(file);
  SHChangeNotify(SHCNE_CREATE, SHCNF_PATHW | SHCNF_FLUSH, path.c_str(), nullptr);
  // The new item's label is the one the folder did not list before.
  std::wstring label;
  for (std::wstring& candidate : ShellDesktopLabels()) {
    auto found = std::find(before.begin(), before.end(), candidate);
    if (found == before.end()) {
      label = std::move(candidate);
      break;
    }
    before.erase(found);
  }
  files_.push_back({label, path});
  InsertIcon(label, path, position.value_or(GridPosition(static_cast<int>(icons_.size()))));
  return label;
}

void FakeDesktop::RemoveFile(const std::wstring& label) {
  auto file =
      std::find_if(files_.begin(), files_.end(), [&](const auto& entry) { return entry.first == label; });
  if (file == files_.end()) return;
  DeleteFileW(file->second.c_str());
  SHChangeNotify(SHCNE_DELETE, SHCNF_PATHW | SHCNF_FLUSH, file->second.c_str(), nullptr);
  files_.erase(file);
  auto icon = std::find_if(icons_.begin(), icons_.end(),
                           [&](const DesktopIcon& entry) { return entry.label == label; });
  if (icon == icons_.end()) return;
  SendMessageW(listView_, LVM_DELETEITEM, icon - icons_.begin(), 0);
  icons_.erase(icon);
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
  for (const auto& file : files_) {
    DeleteFileW(file.second.c_str());
    SHChangeNotify(SHCNE_DELETE, SHCNF_PATHW | SHCNF_FLUSH, file.second.c_str(), nullptr);
  }
  files_.clear();
  if (comInitialized_) CoUninitialize();
  comInitialized_ = false;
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
