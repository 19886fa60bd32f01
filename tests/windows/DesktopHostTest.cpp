// Finding the desktop host and creating the player window inside it, against fake desktops
// built in this process.
#include "desktop/DesktopHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/FakeDesktop.h"

namespace {

using testsupport::DesktopLayout;
using testsupport::FakeDesktop;

// Each fake desktop lives in its own block, so its windows are gone before the next one is built.
TEST(DesktopHost, FindsTheViewUnderProgmanOrTheFirstWorkerWThatHasOne) {
  {
    FakeDesktop desktop(DesktopLayout::Progman);
    EXPECT_EQ(desktop.defView(), desktop::FindDesktopHost());
  }
  {
    // The first WorkerW has no view; the walk must go on to the second.
    FakeDesktop desktop(DesktopLayout::WorkerW);
    const HWND host = desktop::FindDesktopHost();
    ASSERT_NE(nullptr, host);
    EXPECT_EQ(desktop.defView(), host);
    // The host found is the view inside the second WorkerW, the one the fake reports.
    EXPECT_EQ(desktop.viewWorker(), GetParent(host));
  }
  // With both fakes destroyed, the search finds no host and returns null.
  EXPECT_EQ(nullptr, desktop::FindDesktopHost());
}

TEST(DesktopHost, LooksAgainOnceTheCachedHostIsGone) {
  auto first = std::make_unique<FakeDesktop>(DesktopLayout::Progman);
  const HWND firstHost = desktop::FindDesktopHost();
  EXPECT_EQ(first->defView(), firstHost);
  // Explorer restarted: its old view is gone and a new one exists.
  FakeDesktop second(DesktopLayout::WorkerW);
  // While the first host's window lives, the cached answer stays, even though another desktop now
  // exists.
  EXPECT_EQ(firstHost, desktop::FindDesktopHost()) << "a living cached host is kept";
  first.reset();
  // Once the cached window is destroyed, the search runs again and finds the new view.
  EXPECT_EQ(second.defView(), desktop::FindDesktopHost());
}

TEST(DesktopHost, WindowSizeComesFromThePrimaryMonitorElseFromTheHost) {
  FakeDesktop desktop;
  RECT hostRect;
  GetWindowRect(desktop.defView(), &hostRect);
  const SIZE hostSize{hostRect.right - hostRect.left, hostRect.bottom - hostRect.top};
  struct Case {
    const char* name;
    std::vector<desktop::Monitor> monitors;
    SIZE expected;
  };
  // A monitor counts as primary when its rectangle starts at (0, 0), and the first such monitor in
  // the list wins; with none, the host window's size is used.
  const Case cases[] = {
      {"primary second in the list",
       {{nullptr, {-1920, 0, 0, 1080}}, {nullptr, {0, 0, 1280, 1024}}},
       {1280, 1024}},
      {"first monitor at (0, 0) wins",
       {{nullptr, {0, 0, 800, 600}}, {nullptr, {0, 0, 1600, 1200}}},
       {800, 600}},
      {"none at (0, 0)", {{nullptr, {100, 0, 900, 600}}, {nullptr, {0, 50, 640, 530}}}, hostSize},
      {"no monitors", {}, hostSize},
  };
  for (const Case& c : cases) {
    const SIZE size = desktop::PlayerWindowSize(c.monitors, desktop.defView());
    EXPECT_EQ(c.expected.cx, size.cx) << c.name;
    EXPECT_EQ(c.expected.cy, size.cy) << c.name;
  }
}

TEST(DesktopHost, CreatesAHiddenChildWindowAboveTheIconView) {
  FakeDesktop desktop;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  // The class may already be registered by an earlier test in this process.
  ASSERT_TRUE(desktop::RegisterPlayerClass(instance, DefWindowProcW) ||
              GetLastError() == ERROR_CLASS_ALREADY_EXISTS);
  const std::vector<desktop::Monitor> monitors{{nullptr, {0, 0, 640, 480}}};
  const HWND window = desktop::CreatePlayerWindow(instance, monitors);
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(desktop.defView(), GetParent(window));
  // Exactly WS_CHILD, without WS_VISIBLE, so the window is created hidden.
  EXPECT_EQ(static_cast<LONG_PTR>(WS_CHILD), GetWindowLongPtrW(window, GWL_STYLE));
  // No previous sibling means it is first in the view's z-order.
  EXPECT_EQ(nullptr, GetWindow(window, GW_HWNDPREV)) << "must sit above the list view";
  RECT rect;
  GetWindowRect(window, &rect);
  // The size is that of the monitor at (0, 0).
  EXPECT_EQ(640, rect.right - rect.left);
  EXPECT_EQ(480, rect.bottom - rect.top);
  wchar_t title[32] = {};
  GetWindowTextW(window, title, 32);
  EXPECT_STREQ(L"KRXManager", title);
  DestroyWindow(window);
}

}  // namespace
