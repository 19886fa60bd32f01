// The player's platform inside the render tool: a hidden window of the frame size, the
// Direct3D 9 device host, the document read from a file, and the picture position asked for.
// Sounds load onto the recording sound device, which plays nothing; background audio is
// neither written out nor played. The desktop and the settings store are not there.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "audio/recording/RecordingAudioDevice.h"
#include "gfx/d3d9/DeviceHost.h"
#include "player/DS_Player.h"
#include "resources/ResourceLibrary.h"

namespace render {

class RenderPlatform final : public DS_Player::Platform {
 public:
  RenderPlatform(gfx::d3d9::DeviceHost& host, HWND window, std::uint32_t width, std::uint32_t height,
                 std::vector<std::uint8_t> document, std::shared_ptr<resources::LibraryOpener> libraries,
                 int picturePosition);
  ~RenderPlatform() override;

  void CreateTextureLoader() override {}
  std::optional<DS_Player::WindowRect> PlayerWindowRect() override;
  bool CreateDevice(std::uint32_t width, std::uint32_t height) override;
  void CreateAudioGraph() override {}
  // Throws DocumentError when the bytes are not a document the player can read.
  std::unique_ptr<DS_Player::Root> LoadDocument() override;
  void PrepareRuntime(DS_Player::Root& root) override;
  int PicturePositionSetting() override { return picturePosition_; }
  bool IconSmoothingSetting() override { return false; }
  void ApplyVolumes() override {}
  // The window stays hidden: the frames are read back, never shown.
  bool ShowPlayerWindow() override { return true; }
  void InvalidateIconView() override {}

  // Whether the start failed for want of a device.
  bool deviceFailed() const { return deviceFailed_; }

 private:
  gfx::d3d9::DeviceHost& host_;
  HWND window_;
  std::uint32_t width_;
  std::uint32_t height_;
  std::vector<std::uint8_t> document_;
  std::shared_ptr<resources::LibraryOpener> libraries_;
  int picturePosition_;
  bool deviceFailed_ = false;
  audio::recording::RecordingAudioDevice audio_;
};

}  // namespace render
