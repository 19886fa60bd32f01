// The player program end to end: start-up inside a fake desktop, hand-off to a newer instance,
// keeping its place above the icon view, suspend and resume, the Windows 5.x desktop mode,
// and the exit codes.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Application.h"
#include "support/DebugOutput.h"
#include "support/FakeDesktop.h"
#include "support/FakeTaskbar.h"
#include "support/PlayerWindow.h"
#include "support/TestProcess.h"

namespace {

using testsupport::DebugOutput;
using testsupport::DesktopLayout;
using testsupport::FakeDesktop;
using testsupport::TestProcess;
using testsupport::WaitForPlayerWindow;
using testsupport::WaitUntil;

constexpr wchar_t kWineVersionKey[] = L"Software\\Wine\\AppDefaults\\Vivistra.exe";

// Makes Wine report Windows XP to the player (and only to the player) while it lives.
class PretendWindowsXp {
 public:
  PretendWindowsXp() {
    constexpr wchar_t kVersion[] = L"winxp64";
    RegSetKeyValueW(HKEY_CURRENT_USER, kWineVersionKey, L"Version", REG_SZ, kVersion, sizeof(kVersion));
  }
  ~PretendWindowsXp() { RegDeleteTreeW(HKEY_CURRENT_USER, kWineVersionKey); }
};

std::unique_ptr<TestProcess> StartPlayer(const std::wstring& arguments = L"") {
  return std::make_unique<TestProcess>(testsupport::BinDirectory() + L"Vivistra.exe", arguments);
}

std::optional<DWORD> CloseAndWait(HWND player, TestProcess& process) {
  PostMessageW(player, WM_CLOSE, 0, 0);
  return process.WaitForExit(10000);
}

bool IsRegional(HWND listView) {
  const auto style = SendMessageW(listView, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
  return (style & LVS_EX_REGIONAL) != 0;
}

class Startup : public ::testing::Test {
 protected:
  // A run that crashed must not leave the next ones thinking they are on Windows XP.
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, kWineVersionKey); }
};

TEST(CommandLine, OnlyTheExactArgumentDelaysStartUp) {
  struct Case {
    const char* commandLine;
    bool delayed;
  };
  const Case cases[] = {{"-d", true},  {"-d ", false}, {"/d", false}, {" -d", false},
                        {"-D", false}, {"", false},    {"-dd", false}};
  for (const Case& c : cases)
    EXPECT_EQ(c.delayed, app::IsDelayedStart(c.commandLine)) << '"' << c.commandLine << '"';
  EXPECT_FALSE(app::IsDelayedStart(nullptr));
}

TEST_F(Startup, PlacesAVisibleWindowOverTheWholeIconViewAndEndsWithZeroOnClose) {
  FakeDesktop desktop;
  auto player = StartPlayer();
  const HWND window = WaitForPlayerWindow(desktop.defView(), *player);
  ASSERT_NE(nullptr, window) << "no player window appeared under the desktop host";
  EXPECT_EQ(static_cast<LONG_PTR>(WS_CHILD | WS_VISIBLE), GetWindowLongPtrW(window, GWL_STYLE));
  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), rect.right - rect.left);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), rect.bottom - rect.top);
  EXPECT_EQ(nullptr, GetWindow(window, GW_HWNDPREV));
  EXPECT_EQ(std::optional<DWORD>(0), CloseAndWait(window, *player));
}

TEST_F(Startup, FindsItsHostUnderAWorkerW) {
  FakeDesktop desktop(DesktopLayout::WorkerW);
  auto player = StartPlayer();
  const HWND window = WaitForPlayerWindow(desktop.defView(), *player);
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(desktop.viewWorker(), GetParent(GetParent(window)));
  EXPECT_EQ(std::optional<DWORD>(0), CloseAndWait(window, *player));
}

TEST_F(Startup, FailsWithExitCodeOneWithoutADesktop) {
  auto player = StartPlayer();
  EXPECT_EQ(std::optional<DWORD>(1), player->WaitForExit(10000));
}

TEST_F(Startup, ANewInstanceClosesTheRunningOneAndKeepsRunning) {
  FakeDesktop desktop;
  auto first = StartPlayer();
  const HWND firstWindow = WaitForPlayerWindow(desktop.defView(), *first);
  ASSERT_NE(nullptr, firstWindow);

  auto second = StartPlayer();
  EXPECT_EQ(std::optional<DWORD>(0), first->WaitForExit(10000)) << "the first instance must end normally";
  const HWND secondWindow = WaitForPlayerWindow(desktop.defView(), *second);
  ASSERT_NE(nullptr, secondWindow);
  EXPECT_FALSE(IsWindow(firstWindow));
  EXPECT_TRUE(second->IsRunning());
  EXPECT_EQ(std::optional<DWORD>(0), CloseAndWait(secondWindow, *second));
}

TEST_F(Startup, PutsItselfBackAboveASiblingWithinAFrame) {
  FakeDesktop desktop;
  auto player = StartPlayer();
  const HWND window = WaitForPlayerWindow(desktop.defView(), *player);
  ASSERT_NE(nullptr, window);
  // The window shows before the device and the document are ready; frames run once the
  // first one has shown the private icon view.
  HWND view = FindWindowExW(window, nullptr, L"SHELLDLL_DefView", nullptr);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(view) != FALSE; }, 10000));

  // Another window of the host's rises above the player, as explorer's list view may.
  HWND intruder = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, desktop.defView(),
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(nullptr, intruder);
  SetWindowPos(intruder, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(WaitUntil([&] { return GetWindow(window, GW_HWNDPREV) == nullptr; }, 1000))
      << "the player window stayed below its sibling";
  EXPECT_EQ(window, GetWindow(intruder, GW_HWNDPREV));
  DestroyWindow(intruder);
  EXPECT_EQ(std::optional<DWORD>(0), CloseAndWait(window, *player));
}

// Of the screen's centre square, the share of pixels whose colour (0xRRGGBB) is `rgb`.
double ShareOfCentre(std::uint32_t rgb) {
  constexpr int kSide = 200;
  const int left = GetSystemMetrics(SM_CXSCREEN) / 2 - kSide / 2;
  const int top = GetSystemMetrics(SM_CYSCREEN) / 2 - kSide / 2;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, kSide, kSide);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, kSide, kSide, screen, left, top, SRCCOPY);
  SelectObject(memory, previous);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = kSide;
  info.bmiHeader.biHeight = -kSide;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kSide) * kSide);
  GetDIBits(memory, bitmap, 0, kSide, pixels.data(), &info, DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  const auto matching =
      std::count_if(pixels.begin(), pixels.end(), [rgb](std::uint32_t p) { return (p & 0xFFFFFF) == rgb; });
  return static_cast<double>(matching) / static_cast<double>(pixels.size());
}

// A cleared frame.
double BlackShareOfCentre() {
  return ShareOfCentre(0x000000);
}

// The fake desktop's own background.
double DesktopShareOfCentre() {
  return ShareOfCentre(0x3A6EA5);
}

// Suspend deletes the document; resume reads it again, so the wallpaper plays once more
// instead of a cleared, black window.
TEST_F(Startup, SuspendHidesTheWindowAndResumeShowsTheWallpaperAgain) {
  // The settings dialog would cover the centre that the pixel check looks at.
  const DWORD hidden = 0;
  RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Quillmarsh\\Vivistra Maker\\", L"Show dialog", REG_DWORD,
                  &hidden, sizeof(hidden));
  FakeDesktop desktop;
  auto player = StartPlayer();
  const HWND window = WaitForPlayerWindow(desktop.defView(), *player);
  ASSERT_NE(nullptr, window);
  ASSERT_TRUE(WaitUntil([] { return BlackShareOfCentre() < 0.5; }, 10000)) << "the wallpaper never showed";

  PostMessageW(window, app::kSuspendMessage, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(window); }, 5000));
  PostMessageW(window, app::kResumeMessage, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(window) != FALSE; }, 5000));
  // A few frames, then the centre must show the picture again, and go on showing it.
  WaitUntil([] { return false; }, 1000);
  EXPECT_TRUE(WaitUntil([] { return BlackShareOfCentre() < 0.5; }, 5000)) << "resumed to a black window";
  WaitUntil([] { return false; }, 500);
  EXPECT_LT(BlackShareOfCentre(), 0.5);
  EXPECT_TRUE(player->IsRunning());
  EXPECT_EQ(std::optional<DWORD>(0), CloseAndWait(window, *player));
}

// The settings dialog would cover the centre that the pixel checks look at.
void HideDialogAtStart() {
  const DWORD hidden = 0;
  RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Quillmarsh\\Vivistra Maker\\", L"Show dialog", REG_DWORD,
                  &hidden, sizeof(hidden));
}

// While suspended the loop sleeps until a message comes (the polling loop woke about 200 times
// a second).
TEST_F(Startup, WhileSuspendedTheLoopWakesOnlyForMessages) {
  FakeDesktop desktop;
  DebugOutput debugOutput;
  SetEnvironmentVariableW(L"VIVISTRA_DEBUG_LOG", L"1");
  auto player = StartPlayer();
  SetEnvironmentVariableW(L"VIVISTRA_DEBUG_LOG", nullptr);
  const HWND window = WaitForPlayerWindow(desktop.defView(), *player);
  ASSERT_NE(nullptr, window);
  WaitUntil([] { return false; }, 2500);
  PostMessageW(window, app::kSuspendMessage, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(window); }, 5000));
  WaitUntil([] { return false; }, 3000);
  PostMessageW(window, app::kResumeMessage, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(window) != FALSE; }, 5000));
  WaitUntil([] { return false; }, 1500);
  EXPECT_EQ(std::optional<DWORD>(0), CloseAndWait(window, *player));

  const std::vector<std::string> lines = debugOutput.Lines(player->id());
  const testsupport::StoppedSpans spans = testsupport::ReadStoppedSpans(lines);
  std::string log;
  for (const std::string& line : lines) log += line;
  SCOPED_TRACE(log);
  ASSERT_GT(spans.seconds, 2.0) << "no log of the suspended span";
  // Two a second at most, and the resume message that ended the span.
  EXPECT_LE(spans.wakeUps, 2 * spans.seconds + 1) << "the loop polled while suspended";
  EXPECT_EQ(0, spans.clockWakeUps) << "the loop's clock woke it while suspended";
}

TEST_F(Startup, DelaysFiveSecondsOnlyForTheAutorunArgument) {
  FakeDesktop desktop;
  {
    auto player = StartPlayer(L"-d");
    EXPECT_EQ(nullptr, WaitForPlayerWindow(desktop.defView(), *player, 3500)) << "started without the delay";
    const HWND window = WaitForPlayerWindow(desktop.defView(), *player, 10000);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(std::optional<DWORD>(0), CloseAndWait(window, *player));
  }
  {
    auto player = StartPlayer(L"/d");
    const HWND window = WaitForPlayerWindow(desktop.defView(), *player, 3500);
    ASSERT_NE(nullptr, window) << "\"/d\" must not delay";
    EXPECT_EQ(std::optional<DWORD>(0), CloseAndWait(window, *player));
  }
}

TEST_F(Startup, OnWindowsXpTheIconViewTurnsRegionalWhileThePlayerRunsBelowIt) {
  PretendWindowsXp windowsXp;
  FakeDesktop desktop;
  ASSERT_FALSE(IsRegional(desktop.listView()));
  auto player = StartPlayer();
  const HWND window = WaitForPlayerWindow(desktop.defView(), *player);
  ASSERT_NE(nullptr, window);
  EXPECT_TRUE(WaitUntil([&] { return IsRegional(desktop.listView()); }, 5000));
  EXPECT_TRUE(WaitUntil([&] { return GetWindow(window, GW_HWNDNEXT) == nullptr; }, 5000))
      << "the player must sit below the icon view";
  EXPECT_EQ(static_cast<LONG_PTR>(WS_CLIPSIBLINGS | WS_CLIPCHILDREN),
            GetWindowLongPtrW(window, GWL_STYLE) & (WS_CLIPSIBLINGS | WS_CLIPCHILDREN));

  PostMessageW(window, app::kSuspendMessage, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsRegional(desktop.listView()); }, 5000));
  PostMessageW(window, app::kResumeMessage, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return IsRegional(desktop.listView()); }, 5000));

  EXPECT_EQ(std::optional<DWORD>(0), CloseAndWait(window, *player));
  EXPECT_FALSE(IsRegional(desktop.listView())) << "the icon view must be whole again after exit";
}

SIZE WindowSize(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

bool HasScreenSize(HWND window) {
  const SIZE size = WindowSize(window);
  return size.cx == GetSystemMetrics(SM_CXSCREEN) && size.cy == GetSystemMetrics(SM_CYSCREEN);
}

// The screen's size cannot change under the virtual screen, so the window is put out of size
// first: a display change brings it back to the primary monitor's size, and the device with
// it (the picture shows over the whole window again). A setting change other than the work
// area leaves it be.
TEST_F(Startup, ADisplayChangeGivesTheWindowItsSizeAgainAndTheWallpaperPlaysOn) {
  HideDialogAtStart();
  FakeDesktop desktop;
  auto player = StartPlayer();
  const HWND window = WaitForPlayerWindow(desktop.defView(), *player);
  ASSERT_NE(nullptr, window);
  // The hidden window comes with the tray icon, the last step of start-up.
  HWND watch = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] {
        return (watch = testsupport::FindProcessWindow(player->id(), L"VivistraShellWatch")) != nullptr;
      },
      20000));
  ASSERT_TRUE(WaitUntil([] { return BlackShareOfCentre() < 0.5 && DesktopShareOfCentre() < 0.5; }, 10000))
      << "the wallpaper never showed";

  struct Case {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool followed;
  };
  const LPARAM screen = MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  const Case cases[] = {
      {"another setting", WM_SETTINGCHANGE, SPI_SETDESKWALLPAPER, 0, false},
      {"display change", WM_DISPLAYCHANGE, 32, screen, true},
      {"work area", WM_SETTINGCHANGE, SPI_SETWORKAREA, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWindowPos(window, nullptr, 0, 0, 320, 240, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(320, WindowSize(window).cx);
    ASSERT_TRUE(WaitUntil([] { return DesktopShareOfCentre() > 0.5; }, 3000)) << "the desktop does not show";
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(watch, c.message, c.wParam, c.lParam, SMTO_ABORTIFHUNG, 5000, &answer);
    if (!c.followed) {
      WaitUntil([] { return false; }, 500);
      EXPECT_EQ(320, WindowSize(window).cx);
      continue;
    }
    EXPECT_TRUE(WaitUntil([&] { return HasScreenSize(window); }, 2000));
    // The screen's centre lies outside the small window: it shows the picture only when the
    // window has its size back and frames come again after the device's reset.
    EXPECT_TRUE(WaitUntil([] { return BlackShareOfCentre() < 0.5 && DesktopShareOfCentre() < 0.5; }, 3000))
        << "no picture after the change";
  }
  EXPECT_TRUE(player->IsRunning());
  EXPECT_EQ(std::optional<DWORD>(0), CloseAndWait(window, *player));
}

// Added minus deleted icons of the tray icon's id.
int ShownTrayIcons(const testsupport::FakeTaskbar& taskbar) {
  int shown = 0;
  for (const testsupport::NotifyCall& call : taskbar.calls()) {
    if (call.id != 1025 || !call.accepted) continue;
    if (call.code == NIM_ADD) ++shown;
    if (call.code == NIM_DELETE) --shown;
  }
  return shown;
}

// A desktop that can end and come back: the test's own (its windows destroyed, as when explorer
// closes them) or the fixture program's (killed, as when explorer crashes).
class EndingDesktop {
 public:
  explicit EndingDesktop(bool inFixture) : inFixture_(inFixture) { Start(); }

  bool Start() {
    if (!inFixture_) {
      own_ = std::make_unique<FakeDesktop>();
      return true;
    }
    fixture_ = std::make_unique<TestProcess>(testsupport::BinDirectory() + L"fixture-desktop.exe", L"");
    return WaitUntil([] { return IsWindowVisible(FindWindowW(L"Progman", nullptr)) != FALSE; }, 20000);
  }
  void End() {
    if (own_) own_.reset();
    if (fixture_) fixture_->Terminate();
    fixture_.reset();
  }
  HWND host() const {
    if (own_) return own_->defView();
    return FindWindowExW(FindWindowW(L"Progman", nullptr), nullptr, L"SHELLDLL_DefView", nullptr);
  }

 private:
  bool inFixture_;
  std::unique_ptr<FakeDesktop> own_;
  std::unique_ptr<TestProcess> fixture_;
};

// Explorer ended and came back: the player window went with the old desktop, the program
// stays, and once the new desktop is there it plays in it, with one tray icon. A newer
// instance still takes over afterwards.
TEST_F(Startup, OutlivesItsDesktopAndPlaysInTheNextOne) {
  HideDialogAtStart();
  for (const bool inFixture : {false, true}) {
    SCOPED_TRACE(inFixture ? "fixture desktop killed" : "desktop windows destroyed");
    testsupport::FakeTaskbar taskbar;
    EndingDesktop desktop(inFixture);
    ASSERT_NE(nullptr, desktop.host());
    auto player = StartPlayer();
    const HWND first = WaitForPlayerWindow(desktop.host(), *player);
    ASSERT_NE(nullptr, first);
    ASSERT_TRUE(WaitUntil([] { return BlackShareOfCentre() < 0.5 && DesktopShareOfCentre() < 0.5; }, 10000))
        << "the wallpaper never showed";
    ASSERT_TRUE(WaitUntil([&] { return ShownTrayIcons(taskbar) == 1; }, 5000));

    desktop.End();
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(first); }, 2000));
    WaitUntil([] { return false; }, 1500);
    ASSERT_TRUE(player->IsRunning()) << "the player ended with its desktop";

    ASSERT_TRUE(desktop.Start());
    const HWND second = WaitForPlayerWindow(desktop.host(), *player, 2000);
    ASSERT_NE(nullptr, second) << "no player window in the new desktop within 2 s";
    EXPECT_TRUE(HasScreenSize(second));
    EXPECT_TRUE(WaitUntil([] { return BlackShareOfCentre() < 0.5 && DesktopShareOfCentre() < 0.5; }, 5000))
        << "no picture in the new desktop";
    EXPECT_TRUE(WaitUntil(
        [&] { return ShownTrayIcons(taskbar) == 1 && taskbar.calls().back().code == NIM_ADD; }, 5000));
    EXPECT_EQ(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(second)),
              taskbar.calls().back().window)
        << "the icon belongs to the new window";

    auto newer = StartPlayer();
    EXPECT_EQ(std::optional<DWORD>(0), player->WaitForExit(10000));
    const HWND newerWindow = WaitForPlayerWindow(desktop.host(), *newer);
    ASSERT_NE(nullptr, newerWindow);
    EXPECT_EQ(std::optional<DWORD>(0), CloseAndWait(newerWindow, *newer));
    desktop.End();
  }
}

}  // namespace
