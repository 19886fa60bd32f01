// The subsystems' entry functions as they stand. The player runs on the Direct3D 9 device
// host: it starts the device, renders every frame and pauses with the host's frame clock.
#include "app/Subsystems.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Application.h"
#include "base/DebugLog.h"
#include "desktop/DS_Desktop.h"
#include "desktop/DesktopHost.h"
#include "document/win32/DocumentResource.h"
#include "gfx/d3d9/DeviceHost.h"
#include "player/DS_Player.h"
#include "player/DocumentLoading.h"
#include "resources/win32/WindowsLibraryOpener.h"

namespace app {
namespace {

// The player's view of the Windows side: its window, the device host and the settings. The
// document, the texture loader and the sound come from their subsystems once they exist.
class PlayerPlatform final : public DS_Player::Platform {
 public:
  explicit PlayerPlatform(gfx::d3d9::DeviceHost& host) : host_(host) {}

  void SetWindow(HWND window) { window_ = window; }

  void CreateTextureLoader() override {}

  std::optional<DS_Player::WindowRect> PlayerWindowRect() override {
    RECT rect;
    if (!GetWindowRect(window_, &rect)) return std::nullopt;
    return DS_Player::WindowRect{rect.left, rect.top, rect.right, rect.bottom};
  }

  bool CreateDevice(std::uint32_t width, std::uint32_t height) override {
    return host_.CreateDevice(window_, width, height);
  }

  void CreateAudioGraph() override { app::CreateAudioGraph(window_); }
  // The wallpaper embedded in this program; a missing or unreadable one throws, and start-up
  // reports it.
  std::unique_ptr<DS_Player::Root> LoadDocument() override {
    return ::LoadDocument(document::FindDocumentResource(GetModuleHandleW(nullptr)),
                          std::make_shared<resources::WindowsLibraryOpener>());
  }
  void PrepareRuntime(DS_Player::Root& root) override {
    root.PrepareRuntime();
    StartBackgroundAudio(root);
  }
  int PicturePositionSetting() override { return TheApplication().Settings().PicturePosition(); }
  bool IconSmoothingSetting() override { return TheApplication().Settings().IconSmoothing(); }
  void ApplyVolumes() override {
    const SettingsStore& settings = TheApplication().Settings();
    app::ApplyVolumes(settings.SoundVolume(), settings.Mute());
  }

  bool ShowPlayerWindow() override {
    ShowWindow(window_, SW_SHOW);
    if (desktop::IsWindows5x()) {
      // Explorer keeps drawing its icons: its list view becomes regional and the player goes
      // below it, so the animation shows through everywhere but on the icons.
      HWND listView = desktop::FindExplorerListView(GetParent(window_));
      if (!listView) return false;
      desktop::SetListViewRegional(listView, true);
      SetWindowPos(window_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    return true;
  }

  // Asked when the device exists: the monitors as they are now.
  std::vector<layers::MonitorViewport> MonitorViewports() override {
    return desktop::PlayerViewports(window_, desktop::EnumerateMonitors(),
                                    TheApplication().Settings().Monitors());
  }

  // The private icon view is the first child of the player window's first child. Without
  // one (Windows 5.x) nothing is invalidated: a null window would repaint every window.
  void InvalidateIconView() override {
    HWND view = GetWindow(window_, GW_CHILD);
    HWND listView = view ? GetWindow(view, GW_CHILD) : nullptr;
    if (listView) InvalidateRect(listView, nullptr, TRUE);
  }

 private:
  gfx::d3d9::DeviceHost& host_;
  HWND window_ = nullptr;
};

// The player and its device host. When they go, the player goes first,
// with everything it made on the device; the device goes with the host.
struct PlayerSystem {
  PlayerSystem() : host(player), player(!desktop::IsWindows5x()), platform(host) {}

  gfx::d3d9::DeviceHost host;
  DS_Player player;
  PlayerPlatform platform;
};

// Made by start-up, released as the player window goes (the device must not outlive its
// window); afterwards the player's entry functions do nothing.
std::optional<PlayerSystem>& PlayerSlot() {
  static std::optional<PlayerSystem> slot;
  return slot;
}

PlayerSystem* LivePlayerSystem() {
  std::optional<PlayerSystem>& slot = PlayerSlot();
  return slot ? &*slot : nullptr;
}

// The private desktop view of the process; detached when the player window goes.
desktop::DS_Desktop& TheDesktop() {
  static desktop::DS_Desktop desktop;
  return desktop;
}

}  // namespace

void AttachDesktopBrowser(HWND window) {
  TheDesktop().AttachDesktopView(window, [window] { RenderFrame(window); });
}

void UpdateDesktopIcons() {
  if (!desktop::IsWindows5x()) TheDesktop().UpdateIcons();
}

void DetachDesktopBrowser() {
  TheDesktop().DetachDesktopView();
}

void RestoreDesktopIcons() {
  TheDesktop().RestoreExplorerIcons();
}

bool DesktopIconsVisible() {
  return TheDesktop().IconsVisible();
}

bool ToggleDesktopIcons() {
  return TheDesktop().ToggleIcons();
}

bool StartPlayer(HWND window) {
  std::optional<PlayerSystem>& slot = PlayerSlot();
  if (!slot) slot.emplace();
  slot->platform.SetWindow(window);
  return slot->player.Start(slot->platform);
}

void ReleasePlayer() {
  PlayerSlot().reset();
}

bool FollowPlayerWindowSize() {
  PlayerSystem* system = LivePlayerSystem();
  if (!system) return false;
  const std::optional<DS_Player::WindowRect> rect = system->platform.PlayerWindowRect();
  if (!rect || rect->width() <= 0 || rect->height() <= 0) return false;
  system->player.SetWindowRect(*rect);
  system->host.ResizeBackBuffer(static_cast<std::uint32_t>(rect->width()),
                                static_cast<std::uint32_t>(rect->height()));
  if (!desktop::IsWindows5x()) TheDesktop().FollowPlayerWindow();
  return true;
}

void RenderFrame(HWND) {
  if (PlayerSystem* system = LivePlayerSystem()) system->host.Render();
}

void PausePlayer(bool pause) {
  if (PlayerSystem* system = LivePlayerSystem()) system->host.Pause(pause, pause);
}

void DeleteDocument() {
  if (PlayerSystem* system = LivePlayerSystem()) system->player.DeleteDocument();
}

// The same bytes loaded at start-up; should they fail now, the frames stay cleared.
void ReloadDocument() {
  PlayerSystem* system = LivePlayerSystem();
  if (!system) return;
  try {
    system->player.ReloadDocument();
  } catch (const std::exception& error) {
    base::DebugLog(std::string("document not reloaded: ") + error.what());
  }
}

void SetPlayerPicturePosition(int position) {
  PlayerSystem* system = LivePlayerSystem();
  if (!system) return;
  system->player.SetPicturePosition(position);
  if (DS_Player::Root* root = system->player.root()) root->SetPicturePosition(position);
}

void SetPlayerMonitors(int monitors) {
  PlayerSystem* system = LivePlayerSystem();
  HWND window = TheApplication().PlayerWindow();
  if (!system || !window || !system->player.device()) return;
  system->player.SetMonitorViewports(
      desktop::PlayerViewports(window, desktop::EnumerateMonitors(), monitors));
}

void SetPlayerIconSmoothing(bool smoothing) {
  if (PlayerSystem* system = LivePlayerSystem()) {
    system->player.SetIconFilter(smoothing ? gfx::TextureFilter::Linear : gfx::TextureFilter::Point);
  }
}

}  // namespace app
