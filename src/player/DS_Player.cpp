// The player's start sequence and its device callbacks.
#include "player/DS_Player.h"

#include "resources/DS_DocResManager.h"
#include "resources/RenderContext.h"
#include "resources/RenderDevice.h"

#include <utility>

namespace {

// The started player. Set once the device exists, cleared when the player goes.
DS_Player* published = nullptr;

}  // namespace

DS_Player::DS_Player(bool drawIcons) : drawIcons_(drawIcons) {
  if (drawIcons) iconQuad_ = std::make_unique<gfx::ScreenQuad>();
}

// Callbacks stop first; then the document goes, and with it everything it made on the
// device; the icon quad's texture and the icon texture last.
DS_Player::~DS_Player() {
  if (IsPublished()) published = nullptr;
  DeleteDocument();
  if (device_ && resources::RenderDevice() == device_) resources::SetRenderDevice(nullptr);
  if (iconQuad_) iconQuad_->ReleaseTexture();
  iconQuad_.reset();
  iconTexture_.reset();
}

DS_Player* DS_Player::Published() {
  return published;
}

bool DS_Player::Start(Platform& platform) {
  platform_ = &platform;
  platform.CreateTextureLoader();
  const std::optional<WindowRect> rect = platform.PlayerWindowRect();
  if (!rect || rect->width() <= 0 || rect->height() <= 0) return false;
  windowRect_ = *rect;
  const auto width = static_cast<std::uint32_t>(windowRect_.width());
  const auto height = static_cast<std::uint32_t>(windowRect_.height());
  if (!platform.CreateDevice(width, height) || !device_) return false;

  if (iconQuad_) {
    CreateIconTexture();
    const gfx::SurfaceDesc backBuffer = device_->BackBufferDesc();
    iconQuad_->Create(*device_, static_cast<float>(backBuffer.width), static_cast<float>(backBuffer.height),
                      kIconQuadColor);
    iconQuad_->SetTexture(iconTexture_);
  }
  placedFor_ = device_->BackBufferDesc();
  // The alpha channel of the back buffer is never written.
  device_->SetRenderState(gfx::RenderState::ColorWriteEnable,
                          gfx::ColorWriteBit::Red | gfx::ColorWriteBit::Green | gfx::ColorWriteBit::Blue);
  viewports_ = platform.MonitorViewports();
  CreateMonitorTargets();
  platform.CreateAudioGraph();
  published = this;

  root_ = platform.LoadDocument();
  if (root_) platform.PrepareRuntime(*root_);
  picturePosition_ = platform.PicturePositionSetting();
  if (root_) root_->SetPicturePosition(picturePosition_);
  iconFilter_ = platform.IconSmoothingSetting() ? gfx::TextureFilter::Linear : gfx::TextureFilter::Point;
  platform.ApplyVolumes();
  return platform.ShowPlayerWindow();
}

void DS_Player::DeleteDocument() {
  root_.reset();
  DS_DocResManager::SetCurrent(nullptr);
  resources::TheRenderContext().borders = {};
}

bool DS_Player::ReloadDocument() {
  if (root_) return true;
  if (!platform_ || !IsPublished()) return false;
  root_ = platform_->LoadDocument();
  if (!root_) return false;
  root_->PrepareRuntime();
  root_->SetPicturePosition(picturePosition_);
  return true;
}

bool DS_Player::IsAcceptable(const gfx::AdapterInfo& adapter) {
  return adapter.caps.textureOps.Has(gfx::TextureOpCap::BumpEnvMap) && adapter.v8u8Textures;
}

bool DS_Player::IsDeviceAcceptable(const gfx::AdapterInfo& adapter) {
  return IsAcceptable(adapter);
}

bool DS_Player::ModifyDeviceSettings(gfx::DeviceSettings& settings) {
  settings.backBufferWidth = static_cast<std::uint32_t>(windowRect_.width());
  settings.backBufferHeight = static_cast<std::uint32_t>(windowRect_.height());
  settings.swapEffect = gfx::SwapEffect::Discard;
  settings.presentInterval = gfx::PresentInterval::One;
  return true;
}

// The document's resources, layers and objects load and draw with this device.
void DS_Player::OnDeviceCreated(gfx::Device& device) {
  device_ = &device;
  resources::SetRenderDevice(&device);
}

void DS_Player::OnFrameMove(double seconds) {
  if (IsPublished() && root_) root_->FrameMove(static_cast<float>(seconds));
}

// Without a document the frame is only cleared: with a discarded swap chain an uncleared
// back buffer would show whatever it held.
bool DS_Player::OnFrameRender() {
  if (!IsPublished()) return false;
  if (root_ && DrawsPerViewport() && !monitorTargets_.empty()) {
    RenderPerViewport();
    return true;
  }
  if (device_->BeginScene()) {
    device_->Clear(gfx::ClearBit::Target, kClearColor, 1.0f, 0);
    if (root_) {
      root_->Render(0);
      DrawIcons();
    }
  }
  // Also after a failed BeginScene, so that a half-begun scene never stays open.
  device_->EndScene();
  return root_ != nullptr;
}

void DS_Player::DrawIcons() {
  if (!iconQuad_ || !drawIcons_) return;
  device_->SetSamplerState(0, gfx::SamplerState::MinFilter, iconFilter_);
  device_->SetSamplerState(0, gfx::SamplerState::MagFilter, iconFilter_);
  iconQuad_->Draw(*device_);
  device_->SetSamplerState(0, gfx::SamplerState::MinFilter, gfx::TextureFilter::Linear);
  device_->SetSamplerState(0, gfx::SamplerState::MagFilter, gfx::TextureFilter::Linear);
}

void DS_Player::SetMonitorViewports(std::vector<layers::MonitorViewport> viewports) {
  viewports_ = std::move(viewports);
  if (!device_) return;
  CreateMonitorTargets();
  // Back to one frame over the whole back buffer: the layer takes that size again.
  if (root_ && !DrawsPerViewport()) {
    const gfx::SurfaceDesc backBuffer = device_->BackBufferDesc();
    root_->SetTargetSize(backBuffer.width, backBuffer.height);
  }
}

bool DS_Player::DrawsPerViewport() const {
  if (viewports_.empty()) return false;
  if (viewports_.size() > 1) return true;
  const layers::MonitorViewport& only = viewports_.front();
  return only.x != 0 || only.y != 0 || only.width != static_cast<std::uint32_t>(windowRect_.width()) ||
         only.height != static_cast<std::uint32_t>(windowRect_.height());
}

// Default-pool render targets: released at device loss, made again at reset. When one cannot
// be made, frames go straight to the back buffer as with a single monitor.
void DS_Player::CreateMonitorTargets() {
  monitorTargets_.clear();
  if (!device_ || !DrawsPerViewport()) return;
  const gfx::Format format = device_->BackBufferDesc().format;
  for (const layers::MonitorViewport& viewport : viewports_) {
    gfx::TexturePtr target = device_->CreateTexture({.width = viewport.width,
                                                     .height = viewport.height,
                                                     .levels = 1,
                                                     .usage = gfx::UsageBit::RenderTarget,
                                                     .format = format,
                                                     .pool = gfx::Pool::Default});
    if (!target) {
      monitorTargets_.clear();
      return;
    }
    monitorTargets_.push_back(std::move(target));
  }
}

// The document draws each viewport's frame at that viewport's size, as if the back buffer were
// that big; the copies to the back buffer and the icons follow in a scene of their own.
void DS_Player::RenderPerViewport() {
  gfx::SurfacePtr backBuffer = device_->GetRenderTarget(0);
  // Each drawn target with the index of its viewport.
  std::vector<std::pair<gfx::SurfacePtr, std::size_t>> drawn;
  if (device_->BeginScene()) {
    for (std::size_t i = 0; i < viewports_.size(); ++i) {
      gfx::SurfacePtr surface = monitorTargets_[i]->SurfaceLevel(0);
      if (!surface) continue;
      const layers::MonitorViewport& viewport = viewports_[i];
      device_->SetRenderTarget(0, surface.get());
      device_->SetFrameSize(viewport.width, viewport.height);
      device_->Clear(gfx::ClearBit::Target, kClearColor, 1.0f, 0);
      root_->SetTargetSize(viewport.width, viewport.height);
      root_->Render(0);
      drawn.emplace_back(std::move(surface), i);
    }
    device_->SetFrameSize(0, 0);
    if (backBuffer) {
      // What no monitor shows stays black rather than whatever a discarded buffer held.
      device_->SetRenderTarget(0, backBuffer.get());
      device_->Clear(gfx::ClearBit::Target, kClearColor, 1.0f, 0);
    }
  }
  device_->EndScene();
  device_->SetFrameSize(0, 0);
  if (!backBuffer) return;
  for (const auto& [surface, index] : drawn) {
    device_->CopySurface(*surface, *backBuffer, viewports_[index].x, viewports_[index].y);
  }
  if (device_->BeginScene()) DrawIcons();
  device_->EndScene();
}

void DS_Player::OnDeviceReset() {
  if (!IsPublished()) return;
  CreateMonitorTargets();
  if (iconQuad_ && !iconTexture_) {
    CreateIconTexture();
    iconQuad_->SetTexture(iconTexture_);
  }
  // A reset puts every render state back to its default.
  device_->SetRenderState(gfx::RenderState::ColorWriteEnable,
                          gfx::ColorWriteBit::Red | gfx::ColorWriteBit::Green | gfx::ColorWriteBit::Blue);
  if (platform_) platform_->InvalidateIconView();
  if (root_) root_->OnDeviceReset();
  FollowBackBufferSize();
}

// A back buffer that cannot be queried (width 0) leaves everything where it was.
void DS_Player::FollowBackBufferSize() {
  const gfx::SurfaceDesc backBuffer = device_->BackBufferDesc();
  if (backBuffer.width == 0 ||
      (backBuffer.width == placedFor_.width && backBuffer.height == placedFor_.height))
    return;
  placedFor_ = backBuffer;
  if (iconQuad_ && iconQuad_->buffer()) {
    iconQuad_->Write(gfx::ScreenQuad::Covering(static_cast<float>(backBuffer.width),
                                               static_cast<float>(backBuffer.height), kIconQuadColor));
  }
  if (root_) root_->Resize(backBuffer.width, backBuffer.height);
}

void DS_Player::OnDeviceLost() {
  if (!IsPublished()) return;
  if (iconQuad_) iconQuad_->ReleaseTexture();
  iconTexture_.reset();
  monitorTargets_.clear();
  if (root_) root_->OnDeviceLost();
  // The manager's default-pool resources too, or the device cannot be reset.
  if (auto* manager = DS_DocResManager::Current()) manager->OnDeviceLost();
}

// A dynamic texture, so that the icons can be copied into it through GDI whenever they
// change. A texture that cannot be created leaves the quad drawing without one.
void DS_Player::CreateIconTexture() {
  iconTexture_.reset();
  iconTexture_ = device_->CreateTexture({.width = static_cast<std::uint32_t>(windowRect_.width()),
                                         .height = static_cast<std::uint32_t>(windowRect_.height()),
                                         .levels = 1,
                                         .usage = gfx::UsageBit::Dynamic,
                                         .format = gfx::Format::A8R8G8B8,
                                         .pool = gfx::Pool::Default});
}
