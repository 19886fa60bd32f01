// The player on the real Direct3D 9 device, in a player window inside a fake desktop: the
// device it gets, the black frame it renders, a hundred lost/reset cycles and its frame rate.
// One device serves every test of this program (creating one takes about 0.4 s).
#include <windows.h>

#include <d3d9.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "app/SettingsValues.h"
#include "desktop/DesktopHost.h"
#include "gfx/Device.h"
#include "gfx/d3d9/DeviceHost.h"
#include "gfx/d3d9/GlobalTimer.h"
#include "player/DS_Player.h"
#include "support/FakeDesktop.h"

namespace {

// The player's platform with nothing but the window and the device host.
class WindowPlatform final : public DS_Player::Platform {
 public:
  WindowPlatform(HWND window, gfx::d3d9::DeviceHost& host) : window_(window), host_(host) {}

  void CreateTextureLoader() override {}
  std::optional<DS_Player::WindowRect> PlayerWindowRect() override {
    RECT rect;
    if (!GetWindowRect(window_, &rect)) return std::nullopt;
    return DS_Player::WindowRect{rect.left, rect.top, rect.right, rect.bottom};
  }
  bool CreateDevice(std::uint32_t width, std::uint32_t height) override {
    return host_.CreateDevice(window_, width, height);
  }
  void CreateAudioGraph() override {}
  std::unique_ptr<DS_Player::Root> LoadDocument() override { return nullptr; }
  void PrepareRuntime(DS_Player::Root&) override {}
  int PicturePositionSetting() override { return app::kDefaultPicturePosition; }
  bool IconSmoothingSetting() override { return false; }
  void ApplyVolumes() override {}
  bool ShowPlayerWindow() override {
    ShowWindow(window_, SW_SHOW);
    return true;
  }
  void InvalidateIconView() override {}

 private:
  HWND window_;
  gfx::d3d9::DeviceHost& host_;
};

// The fake desktop, the player window, the player and its device host, for the whole program.
class PlayerEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    desktop_ = std::make_unique<testsupport::FakeDesktop>();
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    desktop::RegisterPlayerClass(instance, DefWindowProcW);
    window_ = desktop::CreatePlayerWindow(instance, desktop::EnumerateMonitors());
    if (!window_) return;
    player_ = std::make_unique<DS_Player>(true);
    host_ = std::make_unique<gfx::d3d9::DeviceHost>(*player_);
    platform_ = std::make_unique<WindowPlatform>(window_, *host_);
    started_ = player_->Start(*platform_);
  }

  void TearDown() override {
    player_.reset();
    host_.reset();
    platform_.reset();
    if (window_) DestroyWindow(window_);
    desktop_.reset();
  }

  HWND window() const { return window_; }
  bool started() const { return started_; }
  DS_Player& player() const { return *player_; }
  gfx::d3d9::DeviceHost& host() const { return *host_; }

 private:
  std::unique_ptr<testsupport::FakeDesktop> desktop_;
  HWND window_ = nullptr;
  std::unique_ptr<DS_Player> player_;
  std::unique_ptr<gfx::d3d9::DeviceHost> host_;
  std::unique_ptr<WindowPlatform> platform_;
  bool started_ = false;
};

PlayerEnvironment* const environment =
    static_cast<PlayerEnvironment*>(::testing::AddGlobalTestEnvironment(new PlayerEnvironment));

void PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

// Fills the back buffer with white, so that a frame that does not clear it shows.
void PaintBackBufferWhite(gfx::Device& device) {
  device.BeginScene();
  device.Clear(gfx::ClearBit::Target, 0xFFFFFFFF, 1.0f, 0);
  device.EndScene();
}

// Pixels of the back buffer whose colour (alpha aside) is not `rgb`.
std::size_t PixelsOtherThan(gfx::Device& device, std::uint32_t rgb) {
  const gfx::SurfacePtr back = device.GetBackBuffer();
  if (!back) return SIZE_MAX;
  const gfx::SurfaceDesc desc = back->Desc();
  const gfx::SurfacePtr copy = device.CreateOffscreenPlainSurface(desc.width, desc.height, desc.format);
  if (!copy || !device.GetRenderTargetData(*back, *copy)) return SIZE_MAX;
  gfx::SurfaceLock lock(*copy);
  if (!lock) return SIZE_MAX;
  std::size_t others = 0;
  for (std::uint32_t y = 0; y < desc.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::byte*>(lock.rect().bits) +
                                                             static_cast<std::size_t>(y) * lock.rect().pitch);
    for (std::uint32_t x = 0; x < desc.width; ++x) others += (row[x] & 0x00FFFFFF) != rgb;
  }
  return others;
}

class GfxPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(nullptr, environment->window()) << "no player window in the fake desktop";
    ASSERT_TRUE(environment->started()) << "the player did not start";
  }
  DS_Player& player() { return environment->player(); }
  gfx::d3d9::DeviceHost& host() { return environment->host(); }
  gfx::Device& device() { return *host().device(); }
};

TEST_F(GfxPlayer, ThePlayerWindowGetsADeviceTheSizeOfTheWindow) {
  EXPECT_EQ(&player(), DS_Player::Published());
  EXPECT_EQ(&device(), player().device());
  RECT rect;
  GetWindowRect(environment->window(), &rect);
  const gfx::SurfaceDesc backBuffer = device().BackBufferDesc();
  EXPECT_EQ(static_cast<std::uint32_t>(rect.right - rect.left), backBuffer.width);
  EXPECT_EQ(static_cast<std::uint32_t>(rect.bottom - rect.top), backBuffer.height);
  EXPECT_TRUE(device().Caps().textureOps.Has(gfx::TextureOpCap::BumpEnvMap));
  EXPECT_TRUE(device().CheckTextureFormat(gfx::Format::V8U8, {}));
  ASSERT_NE(nullptr, player().iconTexture());
  EXPECT_EQ(backBuffer.width, player().iconTexture()->Desc().width);
  EXPECT_EQ(gfx::Pool::Default, player().iconTexture()->Desc().pool);
}

TEST_F(GfxPlayer, ARenderedFrameIsBlack) {
  PaintBackBufferWhite(device());
  ASSERT_EQ(0u, PixelsOtherThan(device(), 0xFFFFFF)) << "the back buffer cannot be read back";
  host().Render();
  EXPECT_EQ(0u, PixelsOtherThan(device(), 0x000000));
}

TEST_F(GfxPlayer, AHundredLostAndResetCyclesLeaveNoResourceBehindAndFramesStillRender) {
  host().Render();
  const std::size_t live = device().LiveResourceCount();
  const UINT textureMemory = host().nativeDevice()->GetAvailableTextureMem();
  for (int cycle = 0; cycle < 100; ++cycle) {
    const std::weak_ptr<gfx::Texture> before = player().iconTexture();
    host().ForceDeviceReset();
    host().Render();
    // The loss released the texture; a reset that failed would have left none.
    ASSERT_TRUE(before.expired()) << "cycle " << cycle << ": the icon texture was not released";
    ASSERT_NE(nullptr, player().iconTexture()) << "cycle " << cycle << ": the icon texture was not recreated";
  }
  EXPECT_EQ(live, device().LiveResourceCount());
  EXPECT_EQ(textureMemory, host().nativeDevice()->GetAvailableTextureMem());
  PaintBackBufferWhite(device());
  host().Render();
  EXPECT_EQ(0u, PixelsOtherThan(device(), 0x000000));
}

// The device follows its window to a new size (a display change) and back: the frame is read
// back at the new size, the icon texture has it too, and the device is not lost on the way.
TEST_F(GfxPlayer, FollowsItsWindowToANewSizeAndBack) {
  const HWND window = environment->window();
  RECT original;
  GetWindowRect(window, &original);
  const auto width = static_cast<std::uint32_t>(original.right - original.left);
  const auto height = static_cast<std::uint32_t>(original.bottom - original.top);

  const auto resizeTo = [&](std::uint32_t w, std::uint32_t h) {
    SetWindowPos(window, nullptr, 0, 0, static_cast<int>(w), static_cast<int>(h),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    player().SetWindowRect({0, 0, static_cast<int>(w), static_cast<int>(h)});
    host().ResizeBackBuffer(w, h);
    PaintBackBufferWhite(device());
    host().Render();
    PumpMessages();
    const gfx::SurfaceDesc backBuffer = device().BackBufferDesc();
    EXPECT_EQ(w, backBuffer.width);
    EXPECT_EQ(h, backBuffer.height);
    ASSERT_NE(nullptr, player().iconTexture());
    EXPECT_EQ(w, player().iconTexture()->Desc().width);
    EXPECT_EQ(h, player().iconTexture()->Desc().height);
    EXPECT_EQ(0u, PixelsOtherThan(device(), 0x000000)) << "no frame rendered at " << w << "x" << h;
  };

  resizeTo(640, 360);
  resizeTo(300, 200);
  resizeTo(width, height);
}

// Frames as the message loop makes them at the normal priority's interval, for three seconds.
TEST_F(GfxPlayer, KeepsUpWithTheFrameIntervalOfNormalPriority) {
  const int intervalMs = app::FrameIntervalMs(app::kDefaultSleepTime);
  gfx::d3d9::GlobalTimer& clock = gfx::d3d9::TheGlobalTimer();
  const double start = clock.Seconds();
  double next = start;
  int frames = 0;
  double slowest = 0;
  while (clock.Seconds() < start + 3.0) {
    PumpMessages();
    if (clock.Seconds() > next) {
      next = clock.Seconds() + intervalMs * 0.001;
      const double before = clock.Seconds();
      host().Render();
      slowest = std::max(slowest, clock.Seconds() - before);
      ++frames;
    } else {
      Sleep(5);
    }
  }
  const int expected = 3000 / intervalMs;
  std::printf("frame rate at %d ms: %d frames in 3 s (%.1f per second, %d expected); slowest frame %.1f ms\n",
              intervalMs, frames, frames / 3.0, expected, slowest * 1000);
  RecordProperty("frames_in_3s", frames);
  EXPECT_GE(frames, expected * 2 / 3);
}

}  // namespace
