// Memory held flat over a long run: a five-slide wallpaper played by the player on the recording
// device through a thousand slide changes, with resets and a loss on the way, holds no more
// resources or bytes after the last change than after the first round, and never more than one
// slide's render targets; and once the player goes, nothing of the document is left on the
// device (the window's Direct3D device must be able to go before the window).
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "gfx/DeviceLifecycle.h"
#include "gfx/recording/RecordingDevice.h"
#include "player/DS_Player.h"
#include "player/DocumentLoading.h"
#include "player/SlideShowDocument.h"
#include "resources/DS_DocResManager.h"

namespace {

using gfx::recording::RecordingDevice;

constexpr int kSlides = 5;
constexpr int kChanges = 1000;

// The player's platform with the device and a document from memory, nothing else.
class DocumentPlatform final : public DS_Player::Platform {
 public:
  DocumentPlatform(RecordingDevice& device, DS_Player& player, std::vector<std::uint8_t> document)
      : lifecycle(player), device_(device), document_(std::move(document)) {}

  void CreateTextureLoader() override {}
  std::optional<DS_Player::WindowRect> PlayerWindowRect() override {
    return DS_Player::WindowRect{0, 0, 320, 200};
  }
  bool CreateDevice(std::uint32_t, std::uint32_t) override {
    lifecycle.Attach(device_);
    return true;
  }
  void CreateAudioGraph() override {}
  std::unique_ptr<DS_Player::Root> LoadDocument() override { return ::LoadDocument(document_, nullptr); }
  void PrepareRuntime(DS_Player::Root& root) override { root.PrepareRuntime(); }
  int PicturePositionSetting() override { return 1; }
  bool IconSmoothingSetting() override { return false; }
  void ApplyVolumes() override {}
  bool ShowPlayerWindow() override { return true; }
  void InvalidateIconView() override {}

  gfx::DeviceLifecycle lifecycle;

 private:
  RecordingDevice& device_;
  std::vector<std::uint8_t> document_;
};

struct Held {
  std::size_t resources = 0;
  std::size_t bytes = 0;
  std::size_t inDefaultPool = 0;

  bool operator==(const Held&) const = default;
};

Held HeldBy(const RecordingDevice& device) {
  return {device.LiveResourceCount(), device.LiveBytes(), device.LiveDefaultPoolCount()};
}

void PrintTo(const Held& held, std::ostream* out) {
  *out << held.resources << " resources, " << held.bytes << " bytes, " << held.inDefaultPool
       << " in the default pool";
}

// The document's manager is process-wide: it goes before the device, however the test ends.
struct ManagerReset {
  ~ManagerReset() { DS_DocResManager::SetCurrent(nullptr); }
};

TEST(SlideShowSoak, AThousandSlideChangesWithResetsHoldMemoryFlat) {
  const scene::TemporaryFolder folder("slide-show-soak");
  RecordingDevice device{320, 200};
  const ManagerReset resetManager;
  auto player = std::make_unique<DS_Player>(true);
  DocumentPlatform platform(device, *player, player_tests::SlideShowDocument(folder, kSlides));
  ASSERT_TRUE(player->Start(platform));
  auto* show = dynamic_cast<DS_SlideShow_Light*>(player->root());
  ASSERT_NE(nullptr, show);
  ASSERT_EQ(std::size_t{kSlides}, show->slides.size());

  // A change every second frame (one-second slides, frames 0.75 s apart).
  double seconds = 0;
  platform.lifecycle.RenderFrame(seconds);
  const Held atStart = HeldBy(device);
  std::optional<Held> afterFirstRound;
  int changes = 0;
  auto shown = show->currentSlide();
  int lostFrames = 0;
  while (changes < kChanges) {
    // Resets on the way, and one loss that lasts a few frames.
    if (changes % 97 == 50) platform.lifecycle.ForceReset();
    if (changes == 500 && lostFrames == 0) device.LoseDevice();
    if (changes == 500 && ++lostFrames == 4) device.AllowReset();
    seconds += 0.75;
    platform.lifecycle.RenderFrame(seconds);
    device.log().Clear();
    if (show->currentSlide() == shown) continue;
    shown = show->currentSlide();
    ++changes;
    if (changes == kSlides) afterFirstRound = HeldBy(device);
    ASSERT_EQ(atStart.inDefaultPool, device.LiveDefaultPoolCount())
        << "after change " << changes << ": one slide's render targets at a time";
  }
  ASSERT_TRUE(afterFirstRound.has_value());
  EXPECT_EQ(*afterFirstRound, HeldBy(device));
  EXPECT_EQ(atStart, HeldBy(device));
  EXPECT_FALSE(platform.lifecycle.IsDeviceLost());
}

// The document's resource manager and the border quads its layers made are process-wide; they
// go with the document, so the device can be released before the window.
TEST(SlideShowSoak, NothingOfTheDocumentOutlivesThePlayer) {
  const scene::TemporaryFolder folder("slide-show-release");
  RecordingDevice device{320, 200};
  const ManagerReset resetManager;
  auto player = std::make_unique<DS_Player>(true);
  DocumentPlatform platform(device, *player, player_tests::SlideShowDocument(folder, 2));
  ASSERT_TRUE(player->Start(platform));
  platform.lifecycle.RenderFrame(0);
  platform.lifecycle.RenderFrame(0.75);
  ASSERT_NE(nullptr, DS_DocResManager::Current());

  player->DeleteDocument();
  EXPECT_EQ(nullptr, DS_DocResManager::Current());
  platform.lifecycle.Detach();
  player.reset();
  EXPECT_EQ(0u, device.LiveResourceCount());
}

}  // namespace
