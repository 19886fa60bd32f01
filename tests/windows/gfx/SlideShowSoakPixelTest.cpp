// Video memory held flat on the real Direct3D 9 device: a five-slide wallpaper played through
// fifty slide changes, with resets on the way, leaves the device's available texture memory
// where it was once the first slide was shown, so only one slide's render targets are alive.
#include <windows.h>

#include <d3d9.h>
#include <gtest/gtest.h>

#include <memory>

#include "gfx/PixelDevice.h"
#include "gfx/d3d9/D3D9Device.h"
#include "player/DocumentLoading.h"
#include "player/SlideShowDocument.h"
#include "resources/DS_DocResManager.h"
#include "resources/RenderDevice.h"

namespace {

constexpr int kSlides = 5;
constexpr int kChanges = 50;

// The document's manager and the render device are process-wide: they go before the device,
// however the test ends.
struct DocumentReset {
  ~DocumentReset() {
    DS_DocResManager::SetCurrent(nullptr);
    resources::SetRenderDevice(nullptr);
  }
};

TEST(SlideShowSoakPixels, FiftySlideChangesWithResetsKeepTextureMemoryFlat) {
  const scene::TemporaryFolder folder("slide-show-soak-pixels");
  const auto pixels = gfxtest::PixelDevice::Create(320, 200);
  ASSERT_NE(nullptr, pixels) << "no Direct3D 9 device";
  gfx::d3d9::D3D9Device& device = pixels->device();
  const DocumentReset resetDocument;
  resources::SetRenderDevice(&device);
  std::unique_ptr<DS_SlideShow_Light> show =
      LoadDocument(player_tests::SlideShowDocument(folder, kSlides), nullptr);
  ASSERT_EQ(std::size_t{kSlides}, show->slides.size());
  show->PrepareRuntime();

  // One frame as the player draws it; a change every second frame.
  double seconds = 0;
  const auto frame = [&] {
    show->FrameMove(static_cast<float>(seconds));
    ASSERT_TRUE(device.BeginScene());
    show->Render(0);
    device.EndScene();
    seconds += 0.75;
  };
  frame();
  const UINT atStart = pixels->native().GetAvailableTextureMem();
  {
    // The measure sees one more screen-sized target, so it would see a slide's pair left alive.
    const gfx::TexturePtr probe = device.CreateTexture(
        {320, 200, 1, gfx::Usage(gfx::UsageBit::RenderTarget), gfx::Format::A8R8G8B8, gfx::Pool::Default});
    ASSERT_NE(nullptr, probe);
    ASSERT_LT(pixels->native().GetAvailableTextureMem(), atStart);
  }
  ASSERT_EQ(atStart, pixels->native().GetAvailableTextureMem());
  int changes = 0;
  auto shown = show->currentSlide();
  while (changes < kChanges) {
    frame();
    if (show->currentSlide() == shown) continue;
    shown = show->currentSlide();
    ++changes;
    if (changes % 10 == 5) {
      // A reset as the player makes it: everything in the default pool goes first.
      show->OnDeviceLost();
      DS_DocResManager::Current()->OnDeviceLost();
      ASSERT_TRUE(device.Reset()) << "after change " << changes;
      show->OnDeviceReset();
    }
    EXPECT_EQ(atStart, pixels->native().GetAvailableTextureMem()) << "after change " << changes;
  }
}

}  // namespace
