// The player: owns the loaded document and the icon quad, starts everything in order, and
// answers the device host's callbacks (frame move, frame render, device reset and loss).
// Portable: it draws only through gfx::Device, and what the platform and the other
// subsystems do for it goes through DS_Player::Platform.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gfx/Device.h"
#include "gfx/DeviceCallbacks.h"
#include "gfx/ScreenQuad.h"
#include "layers/MonitorViewports.h"

class DS_Player : public gfx::DeviceCallbacks {
 public:
  // What the player calls on the loaded document.
  class Root {
   public:
    virtual ~Root() = default;
    // Once, after loading: builds what the document shows at run time.
    virtual void PrepareRuntime() = 0;
    virtual void FrameMove(float seconds) = 0;
    virtual void Render(int flags) = 0;
    virtual void OnDeviceReset() = 0;
    virtual void OnDeviceLost() = 0;
    // 0 Stretch, 1 Fit, 2 Fill.
    virtual void SetPicturePosition(int mode) = 0;
    // The back buffer has a new size: what is placed on it is placed again.
    virtual void Resize(std::uint32_t width, std::uint32_t height) = 0;
    // The size of the target the next Render draws into, when that is not the back buffer.
    virtual void SetTargetSize(std::uint32_t /*width*/, std::uint32_t /*height*/) {}
  };

  // The player window's rectangle in screen coordinates.
  struct WindowRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
  };

  // What the start and the callbacks need from the platform and from the other subsystems,
  // in the order the start asks for it. It must outlive the player.
  class Platform {
   public:
    virtual ~Platform() = default;
    virtual void CreateTextureLoader() = 0;
    virtual std::optional<WindowRect> PlayerWindowRect() = 0;
    // Creates the device for the player window at that size; the host calls the player's
    // IsDeviceAcceptable, ModifyDeviceSettings and OnDeviceCreated meanwhile.
    virtual bool CreateDevice(std::uint32_t width, std::uint32_t height) = 0;
    virtual void CreateAudioGraph() = 0;
    // Null while there is no document to play; may throw when the document is unreadable.
    virtual std::unique_ptr<Root> LoadDocument() = 0;
    // Calls the root's PrepareRuntime, together with what the platform adds to it.
    virtual void PrepareRuntime(Root& root) = 0;
    virtual int PicturePositionSetting() = 0;
    virtual bool IconSmoothingSetting() = 0;
    virtual void ApplyVolumes() = 0;
    // Shows the window (and sets up the desktop around it); false on failure.
    virtual bool ShowPlayerWindow() = 0;
    // The private desktop icon view must repaint, so the icons are captured again.
    virtual void InvalidateIconView() = 0;
    // Where in the window the frame is drawn, each part at its own size (one per monitor).
    // Empty: once over the whole back buffer.
    virtual std::vector<layers::MonitorViewport> MonitorViewports() { return {}; }
  };

  static constexpr gfx::Color kIconQuadColor = 0xFFFFFFFF;
  static constexpr gfx::Color kClearColor = 0xFF000000;

  // With drawIcons false (Windows 5.x) there is no icon quad and no icon texture at all.
  explicit DS_Player(bool drawIcons);
  ~DS_Player() override;
  DS_Player(const DS_Player&) = delete;
  DS_Player& operator=(const DS_Player&) = delete;

  // The start sequence; false when a step fails (nothing is undone).
  bool Start(Platform& platform);

  // The started player, or null; every callback does nothing while this is not the player.
  static DS_Player* Published();

  // A device may only be used when it can do bump environment mapping with V8U8 textures.
  static bool IsAcceptable(const gfx::AdapterInfo& adapter);

  bool IsDeviceAcceptable(const gfx::AdapterInfo& adapter) override;
  bool ModifyDeviceSettings(gfx::DeviceSettings& settings) override;
  void OnDeviceCreated(gfx::Device& device) override;
  void OnFrameMove(double seconds) override;
  bool OnFrameRender() override;
  void OnDeviceReset() override;
  void OnDeviceLost() override;

  // Deletes the document with its resource manager and the border quads its layers made, so
  // that nothing of it keeps the device alive; frames then draw nothing.
  void DeleteDocument();
  // Each frame is drawn once per viewport, at the viewport's size, into a target of that size
  // that is then copied to its place on the back buffer; the icons go over the whole back buffer
  // afterwards. Empty, or one viewport covering the back buffer: drawn straight to the back
  // buffer.
  void SetMonitorViewports(std::vector<layers::MonitorViewport> viewports);
  const std::vector<layers::MonitorViewport>& monitorViewports() const { return viewports_; }
  // After a deletion: the document read again through the platform and prepared; it plays
  // from its first slide. The background audio is the platform's and goes on as it was. True
  // when a document is loaded afterwards; may throw when the document is unreadable.
  bool ReloadDocument();
  Root* root() const { return root_.get(); }

  // The player window has a new rectangle (a display change, or a window made anew). The
  // device's next reset brings the back buffer to that size; the reset then re-creates the
  // icon texture at the new size and places the icon quad and the document again. Nothing is
  // reloaded.
  void SetWindowRect(const WindowRect& rect) { windowRect_ = rect; }

  gfx::Device* device() const { return device_; }
  const WindowRect& windowRect() const { return windowRect_; }
  const gfx::ScreenQuad* iconQuad() const { return iconQuad_.get(); }
  const gfx::TexturePtr& iconTexture() const { return iconTexture_; }

  int picturePosition() const { return picturePosition_; }
  void SetPicturePosition(int mode) { picturePosition_ = mode; }
  bool drawIcons() const { return drawIcons_; }
  void SetDrawIcons(bool draw) { drawIcons_ = draw; }
  gfx::TextureFilter iconFilter() const { return iconFilter_; }
  void SetIconFilter(gfx::TextureFilter filter) { iconFilter_ = filter; }
  // Index of the next background-audio file of the root to play.
  std::size_t nextAudioFile() const { return nextAudioFile_; }
  void SetNextAudioFile(std::size_t index) { nextAudioFile_ = index; }

 private:
  bool IsPublished() const { return Published() == this; }
  void CreateIconTexture();
  void DrawIcons();
  // After a reset: the icon quad and the document follow a back buffer of another size.
  void FollowBackBufferSize();
  // Whether frames go through the per-viewport targets.
  bool DrawsPerViewport() const;
  void CreateMonitorTargets();
  void RenderPerViewport();

  std::unique_ptr<Root> root_;
  std::unique_ptr<gfx::ScreenQuad> iconQuad_;  // only when icons are drawn
  gfx::TexturePtr iconTexture_;                // the slot exists with the quad
  std::vector<layers::MonitorViewport> viewports_;
  std::vector<gfx::TexturePtr> monitorTargets_;  // one per viewport while drawn per viewport
  int picturePosition_ = 1;
  bool drawIcons_;
  gfx::TextureFilter iconFilter_ = gfx::TextureFilter::Point;
  std::size_t nextAudioFile_ = 0;
  gfx::Device* device_ = nullptr;
  WindowRect windowRect_;
  // The back buffer's size the icon quad and the document were last placed for.
  gfx::SurfaceDesc placedFor_;
  Platform* platform_ = nullptr;
};
