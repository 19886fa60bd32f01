// The render tool's platform: what the player's start asks of Windows, answered for a window
// nobody sees.
#include "tools/render/RenderPlatform.h"

#include <utility>

#include "player/DocumentLoading.h"

namespace render {

RenderPlatform::RenderPlatform(gfx::d3d9::DeviceHost& host, HWND window, std::uint32_t width,
                               std::uint32_t height, std::vector<std::uint8_t> document,
                               std::shared_ptr<resources::LibraryOpener> libraries, int picturePosition)
    : host_(host),
      window_(window),
      width_(width),
      height_(height),
      document_(std::move(document)),
      libraries_(std::move(libraries)),
      picturePosition_(picturePosition) {
  audio::SetCurrentDevice(&audio_);
}

RenderPlatform::~RenderPlatform() {
  if (audio::CurrentDevice() == &audio_) audio::SetCurrentDevice(nullptr);
}

// The frame size itself, not the window's place on a screen: the back buffer is made from it.
std::optional<DS_Player::WindowRect> RenderPlatform::PlayerWindowRect() {
  return DS_Player::WindowRect{0, 0, static_cast<int>(width_), static_cast<int>(height_)};
}

bool RenderPlatform::CreateDevice(std::uint32_t width, std::uint32_t height) {
  deviceFailed_ = !host_.CreateDevice(window_, width, height);
  return !deviceFailed_;
}

std::unique_ptr<DS_Player::Root> RenderPlatform::LoadDocument() {
  return ::LoadDocument(document_, libraries_);
}

// The runtime of the document alone: no background audio.
void RenderPlatform::PrepareRuntime(DS_Player::Root& root) {
  root.PrepareRuntime();
}

}  // namespace render
