// The player against the recording device: its start sequence, the frame it renders with and
// without a document, the icon quad and its filter, device loss and reset, adapter choice.
#include "player/DS_Player.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/DeviceLifecycle.h"
#include "gfx/recording/RecordingDevice.h"
#include "resources/RenderDevice.h"

namespace {

using gfx::recording::CallLog;
using gfx::recording::IdOf;
using gfx::recording::RecordingDevice;

// Back-buffer size of the recording device and the extent of the fake window rect, so the device
// request reads "device 320x200".
constexpr int kWidth = 320;
constexpr int kHeight = 200;

// Notes what the player calls, in order, in one list shared with the platform.
// Into `frames`, for every Render: the size the device reports and the target drawn into.
class NotingRoot : public DS_Player::Root {
 public:
  NotingRoot(std::vector<std::string>& events, std::vector<std::string>& frames)
      : events_(events), frames_(frames) {}
  void PrepareRuntime() override { events_.push_back("root prepare"); }
  void FrameMove(float seconds) override { events_.push_back("root move " + std::to_string(seconds)); }
  // Reads the device through resources::RenderDevice rather than a stored pointer. Each frame
  // therefore shows which device and render target were current while the document drew, or
  // "nothing" when no target was bound.
  void Render(int flags) override {
    events_.push_back("root render " + std::to_string(flags));
    gfx::Device* device = resources::RenderDevice();
    const gfx::SurfaceDesc size = device->BackBufferDesc();
    const gfx::SurfacePtr target = device->GetRenderTarget(0);
    frames_.push_back(
        std::to_string(size.width) + "x" + std::to_string(size.height) + " into " +
        (target ? std::to_string(target->Desc().width) + "x" + std::to_string(target->Desc().height)
                : std::string("nothing")));
  }
  void SetTargetSize(std::uint32_t width, std::uint32_t height) override {
    events_.push_back("root size " + std::to_string(width) + "x" + std::to_string(height));
  }
  void OnDeviceReset() override { events_.push_back("root reset"); }
  void OnDeviceLost() override { events_.push_back("root lost"); }
  void SetPicturePosition(int mode) override { events_.push_back("root position " + std::to_string(mode)); }
  void Resize(std::uint32_t width, std::uint32_t height) override {
    events_.push_back("root resize " + std::to_string(width) + "x" + std::to_string(height));
  }

 private:
  std::vector<std::string>& events_;
  std::vector<std::string>& frames_;
};

// Plays the platform: creates the device through a lifecycle, as the device host does.
class FakePlatform : public DS_Player::Platform {
 public:
  // The callbacks given to the lifecycle are the player under test, so attaching the device drives
  // the player's device callbacks.
  FakePlatform(RecordingDevice& device, gfx::DeviceCallbacks& callbacks)
      : lifecycle(callbacks), device_(device) {}

  void CreateTextureLoader() override { events.push_back("texture loader"); }
  std::optional<DS_Player::WindowRect> PlayerWindowRect() override {
    events.push_back("window rect");
    return windowRect;
  }
  // The requested size is logged first. When deviceCreated is false it returns before attaching,
  // so no device callback reaches the player.
  bool CreateDevice(std::uint32_t width, std::uint32_t height) override {
    events.push_back("device " + std::to_string(width) + "x" + std::to_string(height));
    if (!deviceCreated) return false;
    lifecycle.Attach(device_);
    return true;
  }
  void CreateAudioGraph() override { events.push_back("audio graph"); }
  // Returns null when hasDocument is false. A root shares the platform's lists, so root and
  // platform events interleave in one ordered log.
  std::unique_ptr<DS_Player::Root> LoadDocument() override {
    events.push_back("load");
    return hasDocument ? std::make_unique<NotingRoot>(events, frames) : nullptr;
  }
  void PrepareRuntime(DS_Player::Root& root) override {
    events.push_back("prepare");
    root.PrepareRuntime();
  }
  // Zero appears in the start sequence as "root position 0".
  int PicturePositionSetting() override { return 0; }
  bool IconSmoothingSetting() override { return smoothing; }
  void ApplyVolumes() override { events.push_back("volumes"); }
  bool ShowPlayerWindow() override {
    events.push_back("show");
    return true;
  }
  void InvalidateIconView() override { events.push_back("invalidate icons"); }
  std::vector<layers::MonitorViewport> MonitorViewports() override { return viewports; }

  std::vector<std::string> events;
  std::vector<std::string> frames;
  std::vector<layers::MonitorViewport> viewports;
  // Left, top, right and bottom, offset from the origin. The device request still reads 320x200,
  // so only the rect's extent counts.
  std::optional<DS_Player::WindowRect> windowRect = DS_Player::WindowRect{10, 20, 10 + kWidth, 20 + kHeight};
  bool deviceCreated = true;
  bool hasDocument = true;
  bool smoothing = false;
  gfx::DeviceLifecycle lifecycle;

 private:
  RecordingDevice& device_;
};

// Member order matters. The device is built before the player and the platform takes *player_ as
// its callbacks, so platform is declared last. Destruction runs in reverse, so the player releases
// its resources while the device still exists.
class PlayerTest : public ::testing::Test {
 protected:
  // Defaults to drawing icons; the subclass below passes false.
  explicit PlayerTest(bool drawIcons = true) : player_(std::make_unique<DS_Player>(drawIcons)) {}

  DS_Player& player() { return *player_; }
  // Clears both logs after starting, so each check sees only what follows the start.
  bool Start() {
    const bool started = player().Start(platform);
    platform.events.clear();
    device.log().Clear();
    return started;
  }
  // One frame as the device host makes it.
  void Frame(double seconds = 1) { platform.lifecycle.RenderFrame(seconds); }

  RecordingDevice device{kWidth, kHeight};
  std::unique_ptr<DS_Player> player_;
  FakePlatform platform{device, *player_};
};

// Published is null before Start and points at the player once the device exists.
TEST_F(PlayerTest, StartsInOrderAndPublishesOnceTheDeviceExists) {
  EXPECT_EQ(nullptr, DS_Player::Published());
  ASSERT_TRUE(player().Start(platform));
  EXPECT_EQ(&player(), DS_Player::Published());
  EXPECT_EQ(&device, player().device());
  EXPECT_EQ(&device, resources::RenderDevice()) << "the document loads and draws with the player's device";
  EXPECT_EQ(
      (std::vector<std::string>{"texture loader", "window rect", "device 320x200", "audio graph", "load",
                                "prepare", "root prepare", "root position 0", "volumes", "show"}),
      platform.events)
      << "the device-reset callback at creation does nothing before the player is published";
  EXPECT_EQ(0, player().picturePosition());
  EXPECT_EQ(gfx::TextureFilter::Point, player().iconFilter());
  const CallLog& log = device.log();
  // Reading the state at log.size() gives the value in force after the whole start: red, green and
  // blue are written, but alpha is not.
  EXPECT_EQ(gfx::StateValue(gfx::ColorWriteBit::Red | gfx::ColorWriteBit::Green | gfx::ColorWriteBit::Blue),
            log.RenderStateAt(log.size(), gfx::RenderState::ColorWriteEnable));
}

// The icon texture matches the back buffer: dynamic, A8R8G8B8 and in the default pool. The quad's
// vertex buffer is managed instead.
TEST_F(PlayerTest, CreatesTheIconTextureAndAQuadOverTheWholeBackBuffer) {
  ASSERT_TRUE(Start());
  const gfx::TexturePtr& texture = player().iconTexture();
  ASSERT_NE(nullptr, texture);
  EXPECT_EQ((gfx::TextureDesc{kWidth, kHeight, 1, gfx::UsageBit::Dynamic, gfx::Format::A8R8G8B8,
                              gfx::Pool::Default}),
            texture->Desc());
  ASSERT_NE(nullptr, player().iconQuad());
  EXPECT_EQ(texture, player().iconQuad()->texture())
      << "the quad holds its own reference to the icon texture";

  // The buffer is cast to the recording type to read back the raw vertex bytes.
  auto* buffer = dynamic_cast<gfx::recording::RecordedVertexBuffer*>(player().iconQuad()->buffer().get());
  ASSERT_NE(nullptr, buffer);
  EXPECT_EQ(gfx::Pool::Managed, buffer->Desc().pool) << "the quad survives a reset";
  gfx::ScreenQuad::Vertex vertices[4];
  std::memcpy(vertices, buffer->bytes().data(), sizeof(vertices));
  // A strip (0, H), (0, 0), (W, H), (W, 0), half a pixel up and left so texels meet pixels.
  EXPECT_EQ(-0.5f, vertices[0].x);
  // With kHeight 200 the first vertex sits at y = 199.5, and the last at (319.5, -0.5).
  EXPECT_EQ(kHeight - 0.5f, vertices[0].y);
  EXPECT_EQ(kWidth - 0.5f, vertices[3].x);
  EXPECT_EQ(-0.5f, vertices[3].y);
  for (const auto& vertex : vertices) {
    EXPECT_EQ(0xFFFFFFFFu, vertex.color);
    EXPECT_EQ(1.0f, vertex.rhw);
  }
  // The third vertex carries texture coordinates (1, 1), the bottom-right texel.
  EXPECT_EQ(1.0f, vertices[2].u);
  EXPECT_EQ(1.0f, vertices[2].v);
}

TEST_F(PlayerTest, StartFailsWithoutAWindowRectOrADevice) {
  platform.windowRect.reset();
  // A missing window rect stops Start before any device request, so the log ends at "window rect".
  EXPECT_FALSE(player().Start(platform));
  EXPECT_EQ((std::vector<std::string>{"texture loader", "window rect"}), platform.events);

  // A second player on the same device shows that a failed device creation publishes nothing and
  // leaves no live resources behind.
  DS_Player second(true);
  FakePlatform noDevice(device, second);
  noDevice.deviceCreated = false;
  EXPECT_FALSE(second.Start(noDevice));
  EXPECT_EQ(nullptr, DS_Player::Published());
  EXPECT_EQ(0u, device.LiveResourceCount());
}

TEST_F(PlayerTest, WithoutADocumentAFrameIsClearedToBlackReturnsFailureAndEndsTheScene) {
  platform.hasDocument = false;
  ASSERT_TRUE(Start());
  device.BeginScene();  // the frame must end a scene even when its own could not begin
  device.FailBeginScene(true);
  // BeginScene is forced to fail, so the frame returns false, ends the scene once and clears
  // nothing.
  EXPECT_FALSE(player().OnFrameRender());
  EXPECT_EQ(1u, device.log().Count<gfx::recording::SceneEnded>());
  EXPECT_EQ(0u, device.log().Count<gfx::recording::Cleared>());

  device.FailBeginScene(false);
  device.log().Clear();
  // With no document the frame still returns false but clears the target to opaque black. There is
  // no draw, not even the icon quad.
  EXPECT_FALSE(player().OnFrameRender());
  const auto clears = device.log().All<gfx::recording::Cleared>();
  ASSERT_EQ(1u, clears.size());
  EXPECT_EQ(gfx::ClearFlags(gfx::ClearBit::Target), clears[0]->flags) << "depth and stencil are not cleared";
  EXPECT_EQ(0xFF000000u, clears[0]->color);
  EXPECT_EQ(0u, device.log().Count<gfx::recording::Draw>());
  EXPECT_EQ(1u, device.log().Count<gfx::recording::SceneEnded>());
}

// After a suspend deleted it, the document is read and prepared again and takes the current
// picture position; the platform's extras (background audio) are not started a second time.
TEST_F(PlayerTest, ReloadReadsTheDeletedDocumentAgainOnlyWhenItIsGone) {
  // Reloading while a document is loaded returns true and calls nothing on the platform.
  ASSERT_TRUE(Start());
  EXPECT_TRUE(player().ReloadDocument());
  EXPECT_TRUE(platform.events.empty()) << "a loaded document is kept";

  player().DeleteDocument();
  player().SetPicturePosition(2);
  EXPECT_FALSE(player().OnFrameRender());
  ASSERT_TRUE(player().ReloadDocument());
  // The reload calls the root's PrepareRuntime directly, without the platform's "prepare". It then
  // applies the position set while no document existed, here 2.
  EXPECT_EQ((std::vector<std::string>{"load", "root prepare", "root position 2"}), platform.events);
  ASSERT_NE(nullptr, player().root());
  platform.events.clear();
  EXPECT_TRUE(player().OnFrameRender());
  EXPECT_EQ((std::vector<std::string>{"root render 0"}), platform.events);

  player().DeleteDocument();
  platform.hasDocument = false;
  // With nothing to load, the reload reports failure.
  EXPECT_FALSE(player().ReloadDocument());
}

TEST_F(PlayerTest, ReloadNeedsAStartedPlayer) {
  // Before Start the reload returns false without touching the platform.
  EXPECT_FALSE(player().ReloadDocument());
  EXPECT_TRUE(platform.events.empty());
}

TEST_F(PlayerTest, DrawsTheIconsOverTheDocumentWithTheIconFilterThenBackToLinear) {
  struct Case {
    bool smoothing;
    gfx::TextureFilter filter;
  };
  // The smoothing setting picks the icon filter: point when off, linear when on.
  for (const Case& c : {Case{false, gfx::TextureFilter::Point}, Case{true, gfx::TextureFilter::Linear}}) {
    SCOPED_TRACE(c.smoothing ? "smoothing" : "no smoothing");
    // A fresh device and player per case keep the two cases' logs apart.
    RecordingDevice frameDevice(kWidth, kHeight);
    DS_Player icons(true);
    FakePlatform iconPlatform(frameDevice, icons);
    iconPlatform.smoothing = c.smoothing;
    ASSERT_TRUE(icons.Start(iconPlatform));
    iconPlatform.events.clear();
    frameDevice.log().Clear();

    iconPlatform.lifecycle.RenderFrame(2.5);
    // The time is passed on unchanged; std::to_string prints six decimals.
    EXPECT_EQ((std::vector<std::string>{"root move 2.500000", "root render 0"}), iconPlatform.events);
    const CallLog& log = frameDevice.log();
    // NotingRoot issues no device draws, so the single draw is the icon quad.
    const auto draws = log.DrawPositions();
    ASSERT_EQ(1u, draws.size());
    // The clear comes before the quad, so the icons lie over the document.
    EXPECT_LT(log.PositionsOf<gfx::recording::Cleared>().at(0), draws[0]);
    // At the draw, both filters hold the icon filter, alpha blending is on and the stage-0 alpha
    // op is Modulate.
    EXPECT_EQ(gfx::StateValue(c.filter), log.SamplerStateAt(draws[0], 0, gfx::SamplerState::MinFilter));
    EXPECT_EQ(gfx::StateValue(c.filter), log.SamplerStateAt(draws[0], 0, gfx::SamplerState::MagFilter));
    EXPECT_EQ(IdOf(icons.iconTexture()), log.TextureAt(draws[0], 0));
    EXPECT_EQ(gfx::StateValue(true), log.RenderStateAt(draws[0], gfx::RenderState::AlphaBlendEnable));
    EXPECT_EQ(gfx::StateValue(gfx::TextureOp::Modulate),
              log.TextureStageStateAt(draws[0], 0, gfx::TextureStageState::AlphaOp));
    const gfx::recording::Draw& quad = log.At<gfx::recording::Draw>(draws[0]);
    EXPECT_EQ(gfx::PrimitiveType::TriangleStrip, quad.type);
    EXPECT_EQ(4u, quad.VertexCount());
    EXPECT_EQ(gfx::ScreenQuad::kFvf, quad.fvf);
    // The states in force after the frame show the filters restored to Linear and the alpha op to
    // SelectArg1.
    const std::size_t end = log.size();
    EXPECT_EQ(gfx::StateValue(gfx::TextureFilter::Linear),
              log.SamplerStateAt(end, 0, gfx::SamplerState::MinFilter));
    EXPECT_EQ(gfx::StateValue(gfx::TextureFilter::Linear),
              log.SamplerStateAt(end, 0, gfx::SamplerState::MagFilter));
    EXPECT_EQ(gfx::StateValue(gfx::TextureOp::SelectArg1),
              log.TextureStageStateAt(end, 0, gfx::TextureStageState::AlphaOp));
    EXPECT_LT(draws[0], log.PositionsOf<gfx::recording::SceneEnded>().at(0));
  }
}

TEST_F(PlayerTest, WithIconsSwitchedOffNeitherTheQuadNorTheSamplersAreTouched) {
  ASSERT_TRUE(Start());
  // With icons off there is no draw and no sampler state is set at all, so the frame leaves the
  // filters as they were.
  player().SetDrawIcons(false);
  EXPECT_TRUE(player().OnFrameRender());
  EXPECT_EQ(0u, device.log().Count<gfx::recording::Draw>());
  EXPECT_EQ(0u, device.log().Count<gfx::recording::SamplerStateSet>());
  EXPECT_EQ((std::vector<std::string>{"root render 0"}), platform.events);
}

class PlayerOnWindows5xTest : public PlayerTest {
 protected:
  // The player is built with false, so it makes neither the icon texture nor the quad.
  PlayerOnWindows5xTest() : PlayerTest(false) {}
};

TEST_F(PlayerOnWindows5xTest, HasNoIconQuadOrTextureAndDrawsOnlyTheDocument) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(nullptr, player().iconQuad());
  EXPECT_EQ(nullptr, player().iconTexture());
  // No live resources on the device after Start.
  EXPECT_EQ(0u, device.LiveResourceCount());
  player().SetDrawIcons(true);  // the command cannot bring a quad that does not exist
  EXPECT_TRUE(player().OnFrameRender());
  EXPECT_EQ(0u, device.log().Count<gfx::recording::Draw>());
  // A frame after AllowReset still leaves the icon texture null.
  device.AllowReset();
  Frame();
  EXPECT_EQ(nullptr, player().iconTexture());
}

TEST_F(PlayerTest, LossReleasesTheIconTextureAndResetRecreatesItAtTheWindowSize) {
  ASSERT_TRUE(Start());
  // The first texture's id, so the later texture can be told apart from it.
  const auto first = IdOf(player().iconTexture());
  device.LoseDevice();
  Frame();
  EXPECT_NE(nullptr, player().iconTexture()) << "nothing happens until the device can be reset";

  device.AllowReset();
  // This frame releases default-pool resources and tells the root of the loss, but the reset
  // itself fails, so no reset event follows.
  device.FailNextResets(1);
  Frame();
  EXPECT_EQ(nullptr, player().iconTexture());
  EXPECT_EQ(nullptr, player().iconQuad()->texture()) << "the quad's reference goes too";
  // The quad's managed buffer survives; only default-pool resources must be gone.
  EXPECT_EQ(0u, device.LiveDefaultPoolCount());
  EXPECT_EQ((std::vector<std::string>{"root lost"}), platform.events);

  platform.events.clear();
  device.log().Clear();
  // The reset now succeeds. A new texture is made at the window size, the quad takes it, and the
  // icon view is invalidated before the root's reset.
  Frame(3);
  ASSERT_NE(nullptr, player().iconTexture());
  EXPECT_NE(first, IdOf(player().iconTexture()));
  EXPECT_EQ(kWidth, static_cast<int>(player().iconTexture()->Desc().width));
  EXPECT_EQ(kHeight, static_cast<int>(player().iconTexture()->Desc().height));
  EXPECT_EQ(gfx::Pool::Default, player().iconTexture()->Desc().pool);
  EXPECT_EQ(player().iconTexture(), player().iconQuad()->texture());
  EXPECT_EQ(
      (std::vector<std::string>{"invalidate icons", "root reset", "root move 3.000000", "root render 0"}),
      platform.events);
  // A reset brings every state back to its default; colour writes must still spare alpha.
  const CallLog& log = device.log();
  // The colour-write mask is set again before the first draw after the reset.
  EXPECT_EQ(gfx::StateValue(gfx::ColorWriteBit::Red | gfx::ColorWriteBit::Green | gfx::ColorWriteBit::Blue),
            log.RenderStateAt(log.DrawPositions().at(0), gfx::RenderState::ColorWriteEnable));
}

// A display change: the window has a new size and the device is reset to it. The icon texture
// comes back at the new size, the quad covers the new back buffer and the document is placed
// again, after its reset; nothing is loaded. A reset at the same size places nothing.
TEST_F(PlayerTest, AResetToANewWindowSizeFollowsWithTheIconsAndTheDocument) {
  ASSERT_TRUE(Start());
  // A forced reset at the same size goes through loss and reset but sends no resize.
  platform.lifecycle.ForceReset();
  Frame(2);
  EXPECT_EQ((std::vector<std::string>{"root lost", "invalidate icons", "root reset", "root move 2.000000",
                                      "root render 0"}),
            platform.events);

  platform.events.clear();
  // The new rect and a back buffer resized to 640x360 make the next reset send "root resize" after
  // "root reset".
  player().SetWindowRect({0, 0, 640, 360});
  device.ResizeAtNextReset(640, 360);
  platform.lifecycle.ForceReset();
  Frame(3);
  EXPECT_EQ(640u, device.BackBufferDesc().width);
  EXPECT_EQ((std::vector<std::string>{"root lost", "invalidate icons", "root reset", "root resize 640x360",
                                      "root move 3.000000", "root render 0"}),
            platform.events);
  ASSERT_NE(nullptr, player().iconTexture());
  EXPECT_EQ(640u, player().iconTexture()->Desc().width);
  EXPECT_EQ(360u, player().iconTexture()->Desc().height);
  EXPECT_EQ(player().iconTexture(), player().iconQuad()->texture());
  auto* buffer = dynamic_cast<gfx::recording::RecordedVertexBuffer*>(player().iconQuad()->buffer().get());
  ASSERT_NE(nullptr, buffer);
  gfx::ScreenQuad::Vertex vertices[4];
  std::memcpy(vertices, buffer->bytes().data(), sizeof(vertices));
  // The quad is rebuilt for the new buffer: 360 - 0.5 = 359.5 and 640 - 0.5 = 639.5.
  EXPECT_EQ(360 - 0.5f, vertices[0].y);
  EXPECT_EQ(640 - 0.5f, vertices[3].x);
  EXPECT_EQ(-0.5f, vertices[3].y);
}

TEST_F(PlayerTest, CallbacksDoNothingUntilThePlayerIsPublished) {
  // The lifecycle is attached to a player that was never started, so it is not published.
  gfx::DeviceLifecycle lifecycle(player());
  lifecycle.Attach(device);
  EXPECT_FALSE(player().OnFrameRender());
  player().OnDeviceLost();
  player().OnDeviceReset();
  player().OnFrameMove(1);
  // No callback touched the device, and none created a resource.
  EXPECT_TRUE(device.log().records().empty());
  EXPECT_EQ(0u, device.LiveResourceCount());
}

TEST_F(PlayerTest, DestructionUnpublishesAndReleasesEverythingOnTheDevice) {
  ASSERT_TRUE(Start());
  EXPECT_GT(device.LiveResourceCount(), 0u);
  // Destroying the player unpublishes it, clears the render-device global and releases every
  // resource it made.
  player_.reset();
  EXPECT_EQ(nullptr, DS_Player::Published());
  EXPECT_EQ(nullptr, resources::RenderDevice());
  EXPECT_EQ(0u, device.LiveResourceCount());
}

TEST(PlayerDevice, AcceptsOnlyAdaptersWithBumpMappingAndV8U8Textures) {
  struct Case {
    bool bumpEnvMap;
    bool v8u8;
    bool accepted;
  };
  // Both the BumpEnvMap texture op and V8U8 textures are required. Modulate alone is never enough.
  for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false},
                        Case{false, false, false}}) {
    gfx::AdapterInfo adapter;
    adapter.caps.textureOps = gfx::TextureOpCap::Modulate;
    if (c.bumpEnvMap) adapter.caps.textureOps |= gfx::TextureOpCap::BumpEnvMap;
    adapter.v8u8Textures = c.v8u8;
    EXPECT_EQ(c.accepted, DS_Player::IsAcceptable(adapter)) << "bump " << c.bumpEnvMap << ", V8U8 " << c.v8u8;
  }
}

TEST(PlayerDevice, AsksForAWindowSizedBackBufferDiscardedAndPresentedEveryRefresh) {
  RecordingDevice device;
  DS_Player player(true);
  FakePlatform platform(device, player);
  // Start then fails after the device request, but the player has already read the window rect.
  platform.deviceCreated = false;  // the settings are asked while the device is made
  player.Start(platform);
  // The settings start at 1x1 with Copy, so each value the player overwrites shows.
  gfx::DeviceSettings settings{
      .backBufferWidth = 1, .backBufferHeight = 1, .swapEffect = gfx::SwapEffect::Copy};
  EXPECT_TRUE(player.ModifyDeviceSettings(settings));
  // The rect {10, 20, 330, 220} gives 320 x 200.
  EXPECT_EQ(static_cast<std::uint32_t>(kWidth), settings.backBufferWidth);
  EXPECT_EQ(static_cast<std::uint32_t>(kHeight), settings.backBufferHeight);
  EXPECT_EQ(gfx::SwapEffect::Discard, settings.swapEffect);
  EXPECT_EQ(gfx::PresentInterval::One, settings.presentInterval);
  EXPECT_TRUE(settings.windowed);
}

// Two monitors of different sizes side by side in a 320 x 200 window: each gets a frame of its
// own size, copied to its place; the icons go over the whole back buffer afterwards.
class PlayerOnTwoMonitorsTest : public PlayerTest {
 protected:
  // Each viewport gives x, y, width and height: 200 x 200 at the origin, then 120 x 90 at (200,
  // 10). Together they fill the 320-wide window.
  PlayerOnTwoMonitorsTest() { platform.viewports = {{0, 0, 200, 200}, {200, 10, 120, 90}}; }

  std::vector<const gfx::recording::SurfaceCopied*> Copies() const {
    return device.log().All<gfx::recording::SurfaceCopied>();
  }
};

TEST_F(PlayerOnTwoMonitorsTest, DrawsEachMonitorAtItsOwnSizeAndCopiesItToItsPlace) {
  ASSERT_TRUE(Start());
  platform.frames.clear();
  Frame();
  // One move per frame, then each monitor is sized and rendered in turn.
  EXPECT_EQ((std::vector<std::string>{"root move 1.000000", "root size 200x200", "root render 0",
                                      "root size 120x90", "root render 0"}),
            platform.events);
  EXPECT_EQ((std::vector<std::string>{"200x200 into 200x200", "120x90 into 120x90"}), platform.frames)
      << "while a monitor is drawn, the device reports its size and draws into its target";
  EXPECT_EQ(static_cast<std::uint32_t>(kWidth), device.BackBufferDesc().width)
      << "and afterwards the window's";

  const auto copies = Copies();
  ASSERT_EQ(2u, copies.size());
  EXPECT_EQ(0, copies[0]->x);
  EXPECT_EQ(0, copies[0]->y);
  EXPECT_EQ(200, copies[1]->x);
  EXPECT_EQ(10, copies[1]->y);
  // Each monitor's frame is copied into the back buffer at its viewport's origin.
  EXPECT_EQ(IdOf(device.GetBackBuffer()), copies[1]->destination);
  EXPECT_EQ(IdOf(device.GetBackBuffer()), IdOf(device.GetRenderTarget(0)))
      << "the back buffer is the target again";

  // The copies come after the monitors' scene and before the icons' draw and the Present.
  const CallLog& log = device.log();
  const auto copyAt = log.PositionsOf<gfx::recording::SurfaceCopied>();
  const auto draws = log.DrawPositions();
  // Monitor frames are copied rather than drawn, so the icon quad is the only draw.
  ASSERT_EQ(1u, draws.size()) << "only the icon quad draws here";
  EXPECT_LT(copyAt.back(), draws.front());
  // The monitors' scene ends before the first copy.
  EXPECT_LT(log.PositionsOf<gfx::recording::SceneEnded>().front(), copyAt.front());
  EXPECT_LT(draws.front(), log.PositionsOf<gfx::recording::Presented>().front());
}

TEST_F(PlayerOnTwoMonitorsTest, TargetsGoWithTheDeviceAndComeBackAtReset) {
  ASSERT_TRUE(Start());
  // The count includes the icon texture and one render target per monitor.
  const std::size_t withTargets = device.LiveDefaultPoolCount();
  device.LoseDevice();
  device.AllowReset();
  device.FailNextResets(1);
  Frame();
  // Loss with a failed reset releases the monitor targets along with the icon texture.
  EXPECT_EQ(0u, device.LiveDefaultPoolCount()) << "a reset needs every target gone";
  Frame(2);
  // The successful reset recreates the same number of default-pool resources.
  EXPECT_EQ(withTargets, device.LiveDefaultPoolCount());
  device.log().Clear();
  platform.frames.clear();
  Frame(3);
  EXPECT_EQ((std::vector<std::string>{"200x200 into 200x200", "120x90 into 120x90"}), platform.frames);
  EXPECT_EQ(2u, Copies().size());
}

TEST_F(PlayerOnTwoMonitorsTest, OneViewportOverTheWindowDrawsStraightToTheBackBufferAgain) {
  ASSERT_TRUE(Start());
  const std::size_t withTargets = device.LiveDefaultPoolCount();
  // Replacing the viewports at once sizes the root to the window and releases the two monitor
  // targets.
  player().SetMonitorViewports({{0, 0, kWidth, kHeight}});
  EXPECT_EQ((std::vector<std::string>{"root size 320x200"}), platform.events)
      << "the layer takes the window's size";
  EXPECT_EQ(withTargets - 2, device.LiveDefaultPoolCount());
  platform.frames.clear();
  Frame();
  EXPECT_EQ((std::vector<std::string>{"320x200 into 320x200"}), platform.frames);
  // A single viewport over the whole window renders straight into the back buffer with no copies.
  EXPECT_TRUE(Copies().empty());
}

TEST_F(PlayerTest, OneMonitorCoveringTheWindowNeedsNoTargets) {
  // A viewport equal to the window from the start needs no targets, no per-monitor sizing and no
  // copies.
  platform.viewports = {{0, 0, kWidth, kHeight}};
  ASSERT_TRUE(Start());
  Frame();
  EXPECT_EQ((std::vector<std::string>{"root move 1.000000", "root render 0"}), platform.events);
  EXPECT_EQ(0u, device.log().Count<gfx::recording::SurfaceCopied>());
}

}  // namespace
