// Sprites on the real Direct3D 9 device: one red sprite of 16 pixels drawn through the layer
// over a black picture lands where its particle is, in its colour.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "gfx/PixelDevice.h"
#include "layers/DS_2D_Light.h"
#include "objects/DS_ParticleSystemCtrl.h"
#include "render/DS_SpriteArrayObj.h"
#include "resources/DS_DocResManager.h"
#include "resources/RenderContext.h"
#include "resources/RenderDevice.h"

namespace {

// Picture, layer and back buffer are all 64 square, so the centre pixel (32, 32) is where the
// particle is placed.
constexpr std::uint32_t kSize = 64;

// One particle at the picture's centre.
class CentredSprite : public ParticleSystemClass<CentredSprite> {
 public:
  static constexpr std::u16string_view kClassName = u"CentredSprite";
  static constexpr std::int32_t kVersion = 1;

  void Describe(FieldVisitor&) override {}
  // The particle sits at the picture's centre for kSize 64, which is where the test expects the
  // red pixel.
  void InitParticle(SpriteParticle& particle) override { particle.position = {32, 32, 0}; }
};

// A texture of one colour (0xAARRGGBB).
gfx::TexturePtr Solid(gfx::Device& device, std::uint32_t argb) {
  // A 4 x 4 texture; the fields not named keep their defaults.
  gfx::TexturePtr texture = device.CreateTexture({.width = 4, .height = 4});
  if (!texture) return texture;
  gfx::TextureLock lock(*texture, 0);
  if (!lock) return nullptr;
  for (std::uint32_t y = 0; y < 4; ++y) {
    // Rows are reached through the lock's pitch because a locked row can be wider than four pixels
    // of four bytes.
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::byte*>(lock.rect().bits) +
                                                 std::size_t{y} * lock.rect().pitch);
    for (std::uint32_t x = 0; x < 4; ++x) row[x] = argb;
  }
  return texture;
}

TEST(SpritePixel, ASpriteLandsAtItsParticleInItsColour) {
  const auto pixels = gfxtest::PixelDevice::Create(kSize, kSize);
  ASSERT_NE(nullptr, pixels) << "no Direct3D 9 device";
  gfx::Device& device = pixels->device();
  // The render context and the render device are process-wide, so they are set here before the
  // layer makes its device objects.
  resources::TheRenderContext() = resources::RenderContext();
  resources::SetRenderDevice(&device);
  DS_DocResManager::SetCurrent(nullptr);
  {
    DS_2D_Light layer;
    layer.OnDeviceCreated();
    layer.SetPicture(Solid(device, 0xFF000000), kSize, kSize);
    layer.Resize(kSize, kSize);
    layer.OnDeviceReset();

    CentredSprite sprites;
    sprites.spriteSize.SetValueQuietly(16);
    // Red must come out as 0xFF0000 at the centre of the read-back.
    sprites.color.SetValueQuietly(0x000000FF);  // red in the low byte
    auto object = std::static_pointer_cast<DS_SpriteArrayObj>(sprites.CreateObject());
    // A white texture, so the sprite's colour alone decides the drawn pixel.
    object->docTexture.frames = {Solid(device, 0xFFFFFFFF)};
    // FrameMove places the particle before anything is drawn.
    object->FrameMove(0.0f);

    ASSERT_TRUE(device.BeginScene());
    device.Clear(gfx::ClearBit::Target, 0xFF000000, 1.0f, 0);
    layer.DrawBackground(0);
    object->Render(layer);
    device.EndScene();

    const gfxtest::Pixels shown = pixels->ReadBack();
    ASSERT_EQ(kSize, shown.width);
    EXPECT_EQ(0xFF0000u, shown.at(32, 32));
    EXPECT_EQ(0u, shown.at(8, 8));
    const gfxtest::LitArea lit = gfxtest::FindLit(shown);
    // A 16-pixel sprite centred on 32 spans 32 - 8 = 24 to 32 + 8 - 1 = 39 inclusive; one pixel
    // either way allows for rounding.
    EXPECT_NEAR(24, lit.left, 1);
    EXPECT_NEAR(39, lit.right, 1);
    EXPECT_NEAR(24, lit.top, 1);
    EXPECT_NEAR(39, lit.bottom, 1);
  }
  // The layer and sprite objects are gone with the block, so the process-wide device can be
  // cleared before the device itself is released.
  resources::SetRenderDevice(nullptr);
}

}  // namespace
