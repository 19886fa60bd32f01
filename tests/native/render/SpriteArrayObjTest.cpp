// The sprite runtime object on a layer: its draw, markers, pictures (document picture, frame
// package, first-version embedded images, overlay) and device reset.
#include "render/DS_SpriteArrayObj.h"

#include <gtest/gtest.h>

#include <cstring>

#include "document/DocumentWriter.h"
#include "layers/LayerFixture.h"
#include "objects/SpriteTestFamily.h"
#include "resources/MemoryLibraries.h"
#include "resources/TestPictures.h"

namespace sprite_tests {
namespace {

using gfx::Blend;
using gfx::FvfBit;
using gfx::RenderState;
using gfx::StateValue;
using gfx::recording::Draw;
using gfx::recording::IdOf;
using resources::testing::AsBytes;
using resources::testing::MemoryLibraries;
using resources::testing::SolidPng;

// Adds an in-memory library set to the layer fixture; a test either fills it before starting the
// manager or starts the manager first, and the manager it starts becomes the current one.
class SpriteArrayObj : public layer_tests::LayerOnDevice {
 protected:
  // A manager with a run time on the fixture's device and those libraries.
  DS_DocResManager& StartManager() {
    // The run time is started with the fixture's shared library set, then the manager is installed
    // as current, and the returned reference is the installed one rather than the moved-from
    // pointer.
    auto manager = std::make_unique<DS_DocResManager>();
    manager->StartRuntime(libraries);
    DS_DocResManager::SetCurrent(std::move(manager));
    return *DS_DocResManager::Current();
  }
  void TearDown() override {
    // The current manager is cleared before the base teardown, so no test leaves a manager behind
    // for the next one.
    DS_DocResManager::SetCurrent(nullptr);
    LayerOnDevice::TearDown();
  }

  // An 8 wide by 4 high solid picture, so anything loaded from it has an aspect of 4 / 8 = 0.5.
  static DocFileData Picture(std::u16string name, std::uint32_t argb) {
    DocFileData file;
    file.name = std::move(name);
    file.bytes = AsBytes(SolidPng(8, 4, argb));
    return file;
  }

  std::shared_ptr<MemoryLibraries> libraries = std::make_shared<MemoryLibraries>();
};

TEST_F(SpriteArrayObj, DrawsTheCountedSpritesWithTheFrameOverlayAndBlendMode) {
  StartManager();
  // Resource 4 of lib.dll is the overlay picture both blend modes load.
  libraries->Add(u"lib.dll", resources::ResourceKind::Dds, 4, SolidPng(4, 4, 0xFF00FF00));
  for (std::uint32_t blendMode : {0u, 1u}) {
    TestSprites sprites;
    sprites.particleCount.SetValueQuietly(3);
    sprites.blendMode.SetValueQuietly(blendMode);
    sprites.overlayTexture.SetKeyQuietly({u"lib.dll", 4});
    auto object = std::static_pointer_cast<DS_SpriteArrayObj>(sprites.CreateObject());
    ASSERT_NE(nullptr, object->Overlay());
    // The document texture is replaced by one known device texture so the first draw's texture can
    // be matched by id.
    object->docTexture.frames = {device.CreateTexture({.width = 4, .height = 4})};
    object->FrameMove(0.1f);
    // Clearing the log leaves only the calls Render makes.
    device.log().Clear();

    object->Render(*layer);
    const auto draws = device.log().DrawPositions();
    ASSERT_EQ(2u, draws.size()) << "the sprites, then the overlay";
    const Draw& draw = device.log().At<Draw>(draws[0]);
    EXPECT_TRUE(draw.indexed);
    // Three sprites at two triangles each give 6 indexed primitives.
    EXPECT_EQ(6u, draw.primitiveCount);
    EXPECT_EQ((FvfBit::Xyz | FvfBit::Diffuse | FvfBit::Tex1).Bits(), draw.fvf.Bits());
    EXPECT_EQ(IdOf(object->docTexture.frames[0]), device.log().TextureAt(draws[0], 0));
    EXPECT_EQ(IdOf(object->Overlay()), device.log().TextureAt(draws[1], 0));
    // Only the overlay draw's destination blend is checked: One for blend mode 1, InvSrcAlpha for
    // mode 0.
    EXPECT_EQ(StateValue(blendMode == 1 ? Blend::One : Blend::InvSrcAlpha),
              device.log().RenderStateAt(draws[1], RenderState::DestBlend))
        << blendMode;
  }
}

TEST_F(SpriteArrayObj, NothingIsDrawnForACountOfZero) {
  TestSprites sprites;
  sprites.particleCount.SetValueQuietly(0);
  auto object = std::static_pointer_cast<DS_SpriteArrayObj>(sprites.CreateObject());
  // A count of zero makes no particles at all, and Render then issues no draw.
  EXPECT_TRUE(object->Particles().empty());
  object->FrameMove(0.1f);
  object->Render(*layer);
  EXPECT_TRUE(device.log().DrawPositions().empty());
}

TEST_F(SpriteArrayObj, MarkersShadeTheViewRectangle) {
  TestSprites sprites;
  sprites.viewRight = 0.5f;
  auto object = std::static_pointer_cast<DS_SpriteArrayObj>(sprites.CreateObject());
  // Marker mode 1 gives four corner markers drawn with position and colour only.
  object->SetMarkerMode(1);
  object->DrawMarkers(*layer, 0);
  const auto draws = device.log().DrawPositions();
  ASSERT_EQ(4u, draws.size()) << "four corner markers";
  const Draw& first = device.log().At<Draw>(draws[0]);
  EXPECT_EQ((FvfBit::Xyz | FvfBit::Diffuse).Bits(), first.fvf.Bits());

  device.log().Clear();
  object->SetMarkerMode(0);
  object->DrawMarkers(*layer, 0);
  const Draw& quad = device.log().At<Draw>(device.log().DrawPositions().at(0));
  EXPECT_EQ(gfx::PrimitiveType::TriangleStrip, quad.type);
  struct PointVertex {
    float x, y, z;
    std::uint32_t colour;
  };
  ASSERT_EQ(4u, quad.VertexCount());
  // In mode 0 the shade is one strip over 0..800 by 0..600 in colour 0x88000000, listed
  // bottom-left, top-left, bottom-right, top-right.
  const PointVertex expected[4] = {
      {0, 600, 0, 0x88000000}, {0, 0, 0, 0x88000000}, {800, 600, 0, 0x88000000}, {800, 0, 0, 0x88000000}};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto v = quad.VertexAs<PointVertex>(i);
    EXPECT_EQ(expected[i].x, v.x) << i;
    EXPECT_EQ(expected[i].y, v.y) << i;
    EXPECT_EQ(expected[i].colour, v.colour) << i;
  }
}

TEST_F(SpriteArrayObj, PicturesComeFromThePackageOrThePictureAndAnEmptyOverlayIsNone) {
  // A package of two frame times and two pictures in a library.
  DocumentWriter package;
  // The package layout: an int count of frame times, that many floats, an int count of files, then
  // each file's data.
  const std::int32_t two = 2;
  const float times[2] = {0.5f, 0.25f};
  package.WriteInt(&two);
  for (const float& time : times) package.WriteFloat(&time);
  package.WriteInt(&two);
  for (const DocFileData& file : {Picture(u"a.png", 0xFFFF0000), Picture(u"b.png", 0xFF0000FF)})
    package.WriteFileData(&file);
  // The writer's bytes are copied into a std::byte vector, the form the library set stores.
  std::vector<std::byte> packageBytes(package.bytes().size());
  std::memcpy(packageBytes.data(), package.bytes().data(), packageBytes.size());
  libraries->Add(u"lib.dll", resources::ResourceKind::Dds, 7, std::move(packageBytes));
  // Here the manager starts only after the package is in the library.
  StartManager();

  TestSprites sprites;
  // Texture source 1 with key lib.dll 7 reads the package instead of a single picture.
  sprites.textureSource = 1;
  sprites.texture.SetKeyQuietly({u"lib.dll", 7});
  sprites.overlayTexture.SetKeyQuietly({u"not-embedded.png", 3});
  auto object = std::static_pointer_cast<DS_SpriteArrayObj>(sprites.CreateObject());
  EXPECT_EQ(nullptr, object->Overlay()) << "a file the document does not hold gives no overlay";
  ASSERT_EQ(2u, object->docTexture.frames.size());
  EXPECT_NE(nullptr, object->docTexture.frames[1]);
  EXPECT_EQ((std::vector<float>{0.5f, 0.25f}), object->docTexture.frameTimes);
  // The aspect 0.5 comes from the 8 by 4 pictures and is passed on to each particle.
  EXPECT_FLOAT_EQ(0.5f, object->docTexture.aspect);
  EXPECT_FLOAT_EQ(0.5f, object->Particles().at(0).aspect);
  EXPECT_EQ(object->docTexture.frames[0], object->CurrentFrame());
  // Frame 0 lasts 0.5: at 0.4 it is still current, at 0.6 the set has moved on to frame 1.
  for (float seconds : {0.2f, 0.4f}) object->FrameMove(seconds);
  EXPECT_EQ(object->docTexture.frames[0], object->CurrentFrame()) << "0.4 units of the first 0.5";
  object->FrameMove(0.6f);
  EXPECT_EQ(object->docTexture.frames[1], object->CurrentFrame());
}

TEST_F(SpriteArrayObj, FirstVersionImagesBecomeTheTextureWhenTheObjectIsMade) {
  libraries->Add(u"lib.dll", resources::ResourceKind::Dds, 9, SolidPng(4, 4, 0xFFFFFFFF));
  StartManager();
  TestSprites sprites;
  // A first-version object carries its images, frame times and an overlay that points at lib.dll
  // resource 9.
  sprites.legacyImages = {Picture(u"a.png", 0xFFFF0000), Picture(u"b.png", 0xFF00FF00)};
  sprites.legacyFrameTimes = {0.3f, 0.6f};
  sprites.legacyOverlay = Picture(u"glow.png", 0xFFFFFFFF);
  sprites.legacyOverlay.resourceId = 9;
  sprites.legacyOverlay.libraryName = u"lib.dll";
  auto object = std::static_pointer_cast<DS_SpriteArrayObj>(sprites.CreateObject());
  // Creating the object moves the images out of the constructor: the list is emptied, the texture
  // is named after the first image, and the overlay key takes the overlay's library and id.
  EXPECT_TRUE(sprites.legacyImages.empty());
  EXPECT_EQ(u"a.png", sprites.texture.Name());
  EXPECT_EQ((LinkKey{u"lib.dll", 9}), sprites.overlayTexture.Key());
  ASSERT_EQ(2u, object->docTexture.frames.size());
  EXPECT_NE(nullptr, object->docTexture.frames[1]);
  EXPECT_EQ((std::vector<float>{0.3f, 0.6f}), object->docTexture.frameTimes);
  EXPECT_NE(nullptr, object->Overlay());
}

TEST_F(SpriteArrayObj, DeviceResetPlacesTheViewForThePictureAndHitsAskTheConstructor) {
  TestSprites sprites;
  sprites.viewLeft = 0.5f;
  auto object = std::static_pointer_cast<DS_SpriteArrayObj>(sprites.CreateObject());
  // With a picture width of 3200 and viewLeft 0.5, the reset places the left edge at 1600.
  resources::TheRenderContext().pictureWidth = 3200;
  object->OnDeviceReset();
  EXPECT_EQ(1600, object->Sprites().viewRect.left.Value());
  // The hit test at (2000, 100) is expected to report no hit.
  EXPECT_FALSE(object->HitTest(2000, 100));
}

}  // namespace
}  // namespace sprite_tests
