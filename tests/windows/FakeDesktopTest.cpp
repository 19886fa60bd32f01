// The stand-in desktop has the window tree the player looks for, in both layouts and in its own process.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/FakeDesktop.h"
#include "support/TestProcess.h"

namespace {

using testsupport::DesktopLayout;
using testsupport::FakeDesktop;

// The player's host lookup: the view under Progman, or else under the first WorkerW that has one.
HWND LookUpHost() {
  if (HWND host = FindWindowExW(FindWindowW(L"Progman", nullptr), nullptr, L"SHELLDLL_DefView", nullptr)) {
    return host;
  }
  // Walks all top-level WorkerW windows in z-order, each search starting after the previous one.
  for (HWND worker = FindWindowExW(nullptr, nullptr, L"WorkerW", nullptr); worker;
       worker = FindWindowExW(nullptr, worker, L"WorkerW", nullptr)) {
    if (HWND host = FindWindowExW(worker, nullptr, L"SHELLDLL_DefView", nullptr)) return host;
  }
  return nullptr;
}

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

// Compares all four edges, since RECT has no equality operator.
bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::wstring ItemLabel(HWND listView, int index) {
  wchar_t label[MAX_PATH] = {};
  LVITEMW item{};
  item.pszText = label;
  item.cchTextMax = MAX_PATH;
  SendMessageW(listView, LVM_GETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item));
  return label;
}

POINT ItemPosition(HWND listView, int index) {
  POINT position{-1, -1};
  SendMessageW(listView, LVM_GETITEMPOSITION, index, reinterpret_cast<LPARAM>(&position));
  return position;
}

// Checked once the desktop has been shown and painted, when the player reads it: the desktop
// folder's items, labelled as the shell names them, at the places given.
void ExpectIconsAsDeclared(const FakeDesktop& desktop) {
  // Forces a paint, then waits 200 ms before reading, so the view is checked as it stands once
  // shown.
  HWND listView = desktop.listView();
  UpdateWindow(listView);
  testsupport::WaitUntil([] { return false; }, 200);
  EXPECT_EQ(LVS_ICON, GetWindowLongW(listView, GWL_STYLE) & LVS_TYPEMASK);
  // The shell's labels are expected in the same order as the fake's icons, index for index.
  const std::vector<std::wstring> labels = testsupport::ShellDesktopLabels();
  ASSERT_GE(labels.size(), 3u) << "the desktop folder holds at least its system items";
  ASSERT_EQ(labels.size(), desktop.icons().size());
  ASSERT_EQ(static_cast<LRESULT>(labels.size()), SendMessageW(listView, LVM_GETITEMCOUNT, 0, 0));
  for (int index = 0; index < static_cast<int>(labels.size()); ++index) {
    const auto& icon = desktop.icons()[index];
    EXPECT_EQ(labels[index], icon.label);
    // A 64-character buffer, so a label of 64 characters or more would be cut and no longer match.
    wchar_t label[64] = {};
    LVITEMW item{};
    item.pszText = label;
    item.cchTextMax = 64;
    SendMessageW(listView, LVM_GETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(icon.label, label) << "item " << index;
    POINT position{-1, -1};
    // A failed position query stops the check instead of comparing (-1, -1).
    ASSERT_TRUE(SendMessageW(listView, LVM_GETITEMPOSITION, index, reinterpret_cast<LPARAM>(&position)));
    EXPECT_EQ(icon.position.x, position.x) << "item " << index;
    EXPECT_EQ(icon.position.y, position.y) << "item " << index;
  }
}

TEST(FakeDesktop, ProgmanLayoutHoldsViewAndIconsOverTheScreen) {
  FakeDesktop desktop;
  ASSERT_NE(nullptr, desktop.progman());
  EXPECT_EQ(desktop.progman(), FindWindowW(L"Progman", nullptr));
  EXPECT_EQ(nullptr, desktop.emptyWorker());
  EXPECT_EQ(nullptr, desktop.viewWorker());
  EXPECT_EQ(desktop.defView(), FindWindowExW(desktop.progman(), nullptr, L"SHELLDLL_DefView", nullptr));
  EXPECT_EQ(desktop.listView(), FindWindowExW(desktop.defView(), nullptr, L"SysListView32", nullptr));
  EXPECT_EQ(desktop.defView(), LookUpHost());

  // Each of the three windows must cover the whole primary screen.
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  EXPECT_TRUE(IsWindowVisible(desktop.listView()));
  EXPECT_TRUE(SameRect(screen, WindowRect(desktop.progman())));
  EXPECT_TRUE(SameRect(screen, WindowRect(desktop.defView())));
  EXPECT_TRUE(SameRect(screen, WindowRect(desktop.listView())));
  ExpectIconsAsDeclared(desktop);
}

TEST(FakeDesktop, WorkerWLayoutHasTheViewUnderTheSecondWorkerOnly) {
  FakeDesktop desktop(DesktopLayout::WorkerW);
  ASSERT_NE(nullptr, desktop.progman());
  EXPECT_EQ(desktop.progman(), FindWindowW(L"Progman", nullptr));
  // Progman holds no view in this layout, so LookUpHost has to take the WorkerW path.
  EXPECT_EQ(nullptr, FindWindowExW(FindWindowW(L"Progman", nullptr), nullptr, L"SHELLDLL_DefView", nullptr));

  HWND first = FindWindowExW(nullptr, nullptr, L"WorkerW", nullptr);
  ASSERT_EQ(desktop.emptyWorker(), first);
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(nullptr, FindWindowExW(first, nullptr, L"SHELLDLL_DefView", nullptr));
  HWND second = FindWindowExW(nullptr, first, L"WorkerW", nullptr);
  ASSERT_EQ(desktop.viewWorker(), second);
  ASSERT_NE(nullptr, second);
  EXPECT_EQ(desktop.defView(), FindWindowExW(second, nullptr, L"SHELLDLL_DefView", nullptr));
  EXPECT_EQ(nullptr, FindWindowExW(nullptr, second, L"WorkerW", nullptr));
  EXPECT_EQ(desktop.defView(), LookUpHost());

  EXPECT_TRUE(IsWindowVisible(desktop.listView()));
  // Only the WorkerW that holds the view may be visible.
  EXPECT_FALSE(IsWindowVisible(first));  // a spare worker must not cover the icons
  ExpectIconsAsDeclared(desktop);
}

TEST(FakeDesktop, OptionsGivePlacesIconSizeAndHiddenIcons) {
  testsupport::DesktopOptions options;
  options.iconSize = 48;
  options.hideIcons = true;
  // Places for the first two items only; the third falls back to the fake's grid.
  options.positions = {{300, 40}, {420, 40}};
  FakeDesktop desktop(options);
  HWND listView = desktop.listView();
  EXPECT_FALSE(IsWindowVisible(listView));
  int width = 0, height = 0;
  // The icon size is read from the list view's normal image list.
  ImageList_GetIconSize(
      reinterpret_cast<HIMAGELIST>(SendMessageW(listView, LVM_GETIMAGELIST, LVSIL_NORMAL, 0)), &width,
      &height);
  EXPECT_EQ(48, width);
  EXPECT_EQ(48, height);
  EXPECT_EQ(300, ItemPosition(listView, 0).x);
  EXPECT_EQ(420, ItemPosition(listView, 1).x);
  EXPECT_EQ(FakeDesktop::GridPosition(2).x, ItemPosition(listView, 2).x);
  EXPECT_EQ(FakeDesktop::GridPosition(2).y, ItemPosition(listView, 2).y);
}

TEST(FakeDesktop, AddsAndRemovesARealFileOnTheDesktop) {
  FakeDesktop desktop;
  const std::size_t before = desktop.icons().size();
  // The file is a real one in the desktop folder; its label must start with the test prefix.
  const std::wstring label = desktop.AddFile(POINT{500, 300});
  ASSERT_NE(L"", label);
  EXPECT_EQ(0u, label.rfind(FakeDesktop::kTestFilePrefix, 0)) << "test files share the prefix";
  const std::vector<std::wstring> shell = testsupport::ShellDesktopLabels();
  EXPECT_NE(shell.end(), std::find(shell.begin(), shell.end(), label)) << "the file is in the desktop folder";
  ASSERT_EQ(before + 1, desktop.icons().size());
  // The new item is appended after the existing ones.
  const int index = static_cast<int>(before);
  EXPECT_EQ(label, ItemLabel(desktop.listView(), index));
  EXPECT_EQ(500, ItemPosition(desktop.listView(), index).x);

  // Removing the file takes it from the fake's icons, its list view and the desktop folder alike.
  desktop.RemoveFile(label);
  EXPECT_EQ(before, desktop.icons().size());
  EXPECT_EQ(static_cast<LRESULT>(before), SendMessageW(desktop.listView(), LVM_GETITEMCOUNT, 0, 0));
  const std::vector<std::wstring> after = testsupport::ShellDesktopLabels();
  EXPECT_EQ(after.end(), std::find(after.begin(), after.end(), label)) << "the file is gone again";
}

// Removes a WM_QUIT from this thread's queue, if one is there, and hands back its wParam, the code
// given to PostQuitMessage.
bool TakeQuit(WPARAM* exitCode) {
  MSG message;
  if (!PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return false;
  *exitCode = message.wParam;
  return true;
}

TEST(FakeDesktop, ClosingOneOfItsWindowsQuitsAHostingProgram) {
  struct Case {
    const char* name;
    DesktopLayout layout;
    // A pointer to a member function, called with the desktop as its object.
    std::function<HWND(const FakeDesktop&)> target;
  };
  const Case cases[] = {
      {"Progman", DesktopLayout::Progman, &FakeDesktop::progman},
      {"view", DesktopLayout::Progman, &FakeDesktop::defView},
      {"WorkerW with the view", DesktopLayout::WorkerW, &FakeDesktop::viewWorker},
      {"spare WorkerW", DesktopLayout::WorkerW, &FakeDesktop::emptyWorker},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDesktop desktop(c.layout);
    // Each case closes one window, which must destroy it, clear the matching handle and post
    // WM_QUIT with code 0.
    desktop.QuitWhenDestroyed(true);
    HWND target = c.target(desktop);
    ASSERT_NE(nullptr, target);
    SendMessageW(target, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(target));
    EXPECT_EQ(nullptr, c.target(desktop));
    // Starts at 1 so that 0 proves the quit message's code was read.
    WPARAM exitCode = 1;
    EXPECT_TRUE(TakeQuit(&exitCode));
    EXPECT_EQ(0u, exitCode);
  }
}

// Even with quitting asked for, destroying the whole desktop must post no WM_QUIT.
TEST(FakeDesktop, DestructionRemovesEveryWindowWithoutQuitting) {
  HWND windows[4] = {};
  {
    // The braces end the desktop's life before the checks below.
    FakeDesktop desktop(DesktopLayout::WorkerW);
    desktop.QuitWhenDestroyed(true);
    windows[0] = desktop.progman();
    windows[1] = desktop.emptyWorker();
    windows[2] = desktop.viewWorker();
    windows[3] = desktop.listView();
    for (HWND window : windows) ASSERT_TRUE(IsWindow(window));
  }
  for (HWND window : windows) EXPECT_FALSE(IsWindow(window));
  WPARAM exitCode = 0;
  EXPECT_FALSE(TakeQuit(&exitCode));
}

const std::wstring kFixture = L"fixture-desktop.exe";

TEST(FakeDesktopFixture, ServesTheDesktopToOtherProcessesUntilClosed) {
  // The fixture runs in its own process, so everything below is reached across processes.
  testsupport::TestProcess fixture(testsupport::BinDirectory() + kFixture, L"");
  // The fixture shows Progman once its desktop is complete.
  HWND progman = nullptr;
  ASSERT_TRUE(testsupport::WaitUntil(
      [&] { return IsWindowVisible(progman = FindWindowW(L"Progman", nullptr)); }, 20000));
  EXPECT_NE(nullptr, testsupport::FindWindowAnywhere(L"SysListView32"));
  DWORD owner = 0;
  GetWindowThreadProcessId(progman, &owner);
  // The Progman found must belong to the fixture, not to a desktop left behind by another test.
  EXPECT_EQ(fixture.id(), owner);
  HWND host = LookUpHost();
  ASSERT_NE(nullptr, host);
  HWND listView = FindWindowExW(host, nullptr, L"SysListView32", nullptr);
  // The fixture's view holds one item for each label the shell reports.
  EXPECT_EQ(static_cast<LRESULT>(testsupport::ShellDesktopLabels().size()),
            SendMessageW(listView, LVM_GETITEMCOUNT, 0, 0));
  EXPECT_TRUE(fixture.IsRunning());

  PostMessageW(progman, WM_CLOSE, 0, 0);
  // A timeout gives ~0u through value_or, which can never pass for exit code 0.
  EXPECT_EQ(0u, fixture.WaitForExit(10000).value_or(~0u));
}

TEST(FakeDesktopFixture, RejectsAnUnknownOptionOrABadValue) {
  // Each of these argument lists must make the fixture exit with code 2: an unknown option, an
  // icon size of 64 (while 48 is accepted below), a size with no value, a single number after
  // --at, and a place written with a semicolon.
  for (const wchar_t* arguments : {L"--bogus", L"--icon-size 64", L"--icon-size", L"--at 5", L"--at 5;6"}) {
    testsupport::TestProcess fixture(testsupport::BinDirectory() + kFixture, arguments);
    EXPECT_EQ(2u, fixture.WaitForExit(20000).value_or(~0u))
        << testing::PrintToString(std::wstring(arguments));
  }
}

TEST(FakeDesktopFixture, HidesItsIconsOnRequest) {
  testsupport::TestProcess fixture(testsupport::BinDirectory() + kFixture,
                                   L"--hide-icons --icon-size 48 --at 300,40");
  HWND progman = nullptr;
  ASSERT_TRUE(testsupport::WaitUntil(
      [&] { return IsWindowVisible(progman = FindWindowW(L"Progman", nullptr)); }, 20000));
  HWND listView = FindWindowExW(LookUpHost(), nullptr, L"SysListView32", nullptr);
  ASSERT_NE(nullptr, listView);
  EXPECT_FALSE(IsWindowVisible(listView));
  // Closing Progman ends the fixture with code 0.
  PostMessageW(progman, WM_CLOSE, 0, 0);
  EXPECT_EQ(0u, fixture.WaitForExit(10000).value_or(~0u));
}

}  // namespace
