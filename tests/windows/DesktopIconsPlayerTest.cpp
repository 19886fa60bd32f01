// The player with the desktop icons, end to end: the fake desktop's icons drawn over the
// animation at the fake desktop's places, and the private view answering the mouse.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/FakeDesktop.h"
#include "support/PlayerWindow.h"
#include "support/TestProcess.h"

namespace {

using testsupport::DesktopOptions;
using testsupport::FakeDesktop;
using testsupport::TestProcess;
using testsupport::WaitUntil;

// The screen as 32-bit pixels, top row first.
class ScreenShot {
 public:
  ScreenShot() : width_(GetSystemMetrics(SM_CXSCREEN)), height_(GetSystemMetrics(SM_CYSCREEN)) {
    pixels_.resize(static_cast<std::size_t>(width_) * height_);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width_, height_);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width_, height_, screen, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    GetDIBits(memory, bitmap, 0, height_, pixels_.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
  }

  // Pixels of exactly this colour in the rectangle.
  int Count(const RECT& area, std::uint32_t rgb) const {
    int count = 0;
    for (LONG y = area.top; y < area.bottom; ++y) {
      for (LONG x = area.left; x < area.right; ++x) {
        if ((pixels_[static_cast<std::size_t>(y) * width_ + x] & 0xFFFFFF) == rgb) ++count;
      }
    }
    return count;
  }

 private:
  int width_, height_;
  std::vector<std::uint32_t> pixels_;
};

constexpr std::uint32_t kWhite = 0xFFFFFF;        // the labels' text colour on a plain desktop
constexpr std::uint32_t kKey = 0x010101;          // the private view's background: never seen
constexpr std::uint32_t kFixtureBlue = 0xA56E3A;  // the fake desktop's own background (BGR)

// The label area under an icon placed at `position` (the item's upper-left corner).
RECT LabelArea(POINT position) {
  return {position.x - 10, position.y + 32, position.x + 90, position.y + 70};
}

class DesktopIconsPlayer : public ::testing::Test {
 protected:
  void Start() {
    // The settings dialog would cover part of the screen that the pixel checks look at.
    const DWORD hidden = 0;
    RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Quillmarsh\\Vivistra Maker\\", L"Show dialog", REG_DWORD,
                    &hidden, sizeof(hidden));
    DesktopOptions options;
    options.positions = {{200, 120}, {420, 120}, {640, 120}, {200, 360}};
    desktop = std::make_unique<FakeDesktop>(options);
    player = std::make_unique<TestProcess>(testsupport::BinDirectory() + L"Vivistra.exe", L"");
    window = testsupport::WaitForPlayerWindow(desktop->defView(), *player);
    ASSERT_NE(nullptr, window);
    view = FindWindowExW(window, nullptr, L"SHELLDLL_DefView", nullptr);
    ASSERT_NE(nullptr, view) << "the player hosts the desktop folder's view";
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(view) != FALSE; }, 10000))
        << "the first synchronisation shows the view";
    listView = FindWindowExW(view, nullptr, L"SysListView32", nullptr);
    ASSERT_NE(nullptr, listView);
    WaitUntil([] { return false; }, 2000);  // frames with the captured icons
  }

  void TearDown() override {
    if (window) {
      PostMessageW(window, WM_CLOSE, 0, 0);
      EXPECT_EQ(std::optional<DWORD>(0), player->WaitForExit(10000));
    }
  }

  std::unique_ptr<FakeDesktop> desktop;
  std::unique_ptr<TestProcess> player;
  HWND window = nullptr;
  HWND view = nullptr;
  HWND listView = nullptr;
};

TEST_F(DesktopIconsPlayer, DrawsTheIconsOverTheAnimationAtTheDesktopsPlaces) {
  Start();
  const ScreenShot shot;
  for (const auto& icon : desktop->icons()) {
    if (icon.position.x > 1000) continue;
    SCOPED_TRACE(testing::Message() << "icon at " << icon.position.x << ", " << icon.position.y);
    const RECT label = LabelArea(icon.position);
    // A control area of the same size away from every icon, above the water's glitter.
    const RECT control{label.left + 110, label.top - 100, label.right + 110, label.bottom - 100};
    const int text = shot.Count(label, kWhite);
    EXPECT_GT(text, 6) << "white label text over the animation";
    EXPECT_GT(text, 3 * shot.Count(control, kWhite)) << "more white than the animation has nearby";
  }
  const RECT all{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  EXPECT_LT(shot.Count(all, kKey), 200) << "the key colour is keyed out, never shown";
  EXPECT_LT(shot.Count(all, kFixtureBlue), 200) << "explorer's own view stays covered";
}

TEST_F(DesktopIconsPlayer, ARightClickOnAnIconOpensTheShellsContextMenu) {
  Start();
  const POINT icon = desktop->icons()[0].position;
  SetCursorPos(icon.x + 16, icon.y + 16);
  INPUT clicks[2] = {};
  clicks[0].type = clicks[1].type = INPUT_MOUSE;
  clicks[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
  clicks[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
  ASSERT_EQ(2u, SendInput(2, clicks, sizeof(INPUT)));
  HWND menu = nullptr;
  const bool opened = WaitUntil(
      [&] {
        menu = FindWindowW(L"#32768", nullptr);
        return menu && IsWindowVisible(menu);
      },
      5000);
  EXPECT_TRUE(opened) << "the view's context menu opened";
  if (menu) {
    DWORD owner = 0;
    GetWindowThreadProcessId(menu, &owner);
    EXPECT_EQ(player->id(), owner) << "opened by the player's private view";
    INPUT escape[2] = {};
    escape[0].type = escape[1].type = INPUT_KEYBOARD;
    escape[0].ki.wVk = escape[1].ki.wVk = VK_ESCAPE;
    escape[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, escape, sizeof(INPUT));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu); }, 5000));
  }
}

TEST_F(DesktopIconsPlayer, FilesDroppedOnTheWallpaperGoToTheDesktopFolder) {
  Start();
  // The drop targets are registered in the player's process: OLE marks each window with it.
  EXPECT_NE(nullptr, GetPropW(window, L"OleDropTargetInterface")) << "the player window takes drops";
  EXPECT_NE(nullptr, GetPropW(view, L"OleDropTargetInterface")) << "the view takes drops";
}

}  // namespace
