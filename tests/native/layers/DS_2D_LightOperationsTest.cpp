// A layer's target-size stack, picture position and the fixed-function states of its drawing
// operations for runtime objects.
#include <gtest/gtest.h>

#include <cstring>

#include "LayerFixture.h"

namespace {

using gfx::RenderState;
using gfx::StateValue;
using gfx::TextureStageState;
using gfx::recording::Draw;
using gfx::recording::IdOf;
using layer_tests::LayerOnDevice;

using LayerOperations = LayerOnDevice;

// The target size the context's projection was made for: where (1, -1) of clip space lies.
base::Vector3 ProjectedTargetCorner() {
  const auto inverse = base::MatrixInverse(resources::TheRenderContext().projection);
  return base::TransformCoord({1.0f, -1.0f, 0.0f}, inverse.value_or(base::MatrixIdentity()));
}

TEST_F(LayerOperations, NestedPushesKeepThePushedStateUntilTheLastPop) {
  auto& context = resources::TheRenderContext();
  layer->PushTargetSize({400, 300}, 3);
  EXPECT_TRUE(layer->IsPushed());
  EXPECT_EQ(3, context.mode);
  // The second push gives mode 0, yet after its pop the context shows 3 again, the mode of the
  // push that remains; meanwhile the projection follows the top entry, putting clip (1, -1) at
  // (200, 100).
  layer->PushTargetSize({200, 100}, 0);
  EXPECT_NEAR(200.0f, ProjectedTargetCorner().x, 1e-3f);
  EXPECT_NEAR(100.0f, ProjectedTargetCorner().y, 1e-3f);
  EXPECT_EQ(2u, context.sizeStack.size());

  layer->PopTargetSize();
  EXPECT_TRUE(layer->IsPushed());
  EXPECT_EQ(400u, layer->CurrentTargetSize().width);
  EXPECT_EQ(300u, layer->CurrentTargetSize().height);
  EXPECT_NEAR(400.0f, ProjectedTargetCorner().x, 1e-3f);
  EXPECT_EQ(3, context.mode) << "the mode of the first push";

  // Popping the last entry empties the stack and restores the 800 x 600 back-buffer size and
  // projection, and mode 1, which the context held before the first push.
  layer->PopTargetSize();
  EXPECT_FALSE(layer->IsPushed());
  EXPECT_TRUE(context.sizeStack.empty());
  EXPECT_EQ(800u, layer->CurrentTargetSize().width);
  EXPECT_NEAR(800.0f, ProjectedTargetCorner().x, 1e-3f);
  EXPECT_NEAR(600.0f, ProjectedTargetCorner().y, 1e-3f);
  EXPECT_EQ(1, context.mode) << "back to the mode before any push";

  layer->PopTargetSize();  // one pop too many changes nothing
  EXPECT_FALSE(layer->IsPushed());
  EXPECT_EQ(800u, layer->CurrentTargetSize().width);
}

// Resize inside a push does not replace the pushed size, and after the pop the width is 800 again,
// not the 1024 given to Resize.
TEST_F(LayerOperations, ResizeWhilePushedKeepsThePushedSize) {
  layer->PushTargetSize({400, 300}, 1);
  layer->Resize(1024, 768);
  EXPECT_EQ(400u, layer->CurrentTargetSize().width);
  layer->PopTargetSize();
  EXPECT_EQ(800u, layer->CurrentTargetSize().width);
}

TEST_F(LayerOperations, ResizePublishesWhereThePictureLiesOnTheBackBuffer) {
  layer->Resize(400, 300);  // half the back buffer
  const auto& frame = resources::TheRenderContext().frame;
  // The ratios are the back buffer over the size given to Resize: 800 / 400 and 600 / 300.
  EXPECT_FLOAT_EQ(2.0f, frame.ratioX);
  EXPECT_FLOAT_EQ(2.0f, frame.ratioY);
  // 1600 x 600 fitted into 400 x 300: 400 x 150 at top 75, i.e. 150..450 on the back buffer.
  EXPECT_FLOAT_EQ(0.0f, frame.rect[1].x);
  // The fitted band runs from 75 to 225 within the 300 rows, and ratioY doubles that to 150 and
  // 450; its width of 400 doubles to 800.
  EXPECT_FLOAT_EQ(150.0f, frame.rect[1].y);
  EXPECT_FLOAT_EQ(800.0f, frame.rect[2].x);
  EXPECT_FLOAT_EQ(450.0f, frame.rect[2].y);
  // The frame's width and height stay the picture's own 1600 x 600, not the fitted or scaled size.
  EXPECT_EQ(1600, frame.width);
  EXPECT_EQ(600, frame.height);
}

TEST_F(LayerOperations, PicturePositionReplacesThePlacementAndIsKept) {
  // PicturePosition returns the value given, and the value also becomes the context's mode in
  // place of the fixture's placement.
  layer->SetPicturePosition(2);
  EXPECT_EQ(2, layer->PicturePosition());
  EXPECT_EQ(2, resources::TheRenderContext().mode);
  // Fill of a wider picture: the vertical factor 2 crops the sides.
  const base::Vector3 topLeft = base::TransformCoord(
      {0, 0, 0}, resources::TheRenderContext().modeScale * resources::TheRenderContext().pictureToTarget);
  // Fill scales the 1600 x 600 picture by 600 / 600 = 1 instead of fit's 800 / 1600 = 0.5, so
  // centring it on the 800-wide target puts its left edge at (800 - 1600) / 2 = -400 and its top
  // at 0.
  EXPECT_NEAR(-400.0f, topLeft.x, 1e-3f);
  EXPECT_NEAR(0.0f, topLeft.y, 1e-3f);
}

TEST_F(LayerOperations, ComesBackToItsPlacementAfterAnotherLayerPlacedItsPicture) {
  DS_2D_Light other;
  other.SetPicture(nullptr, 300, 600);
  other.Resize(800, 600);
  // The other layer's 300 x 600 picture and its Resize overwrite the shared context; this layer's
  // FrameMove writes its own 1600 x 600 back.
  layer->FrameMove(0.0f);
  EXPECT_EQ(1600, resources::TheRenderContext().pictureWidth);
  EXPECT_EQ(600, resources::TheRenderContext().pictureHeight);
}

// A buffer of `count` vertices of `stride` bytes and six indices for a quad.
DrawGeometry Geometry(gfx::recording::RecordingDevice& device, std::uint32_t stride, std::uint32_t count) {
  DrawGeometry geometry;
  geometry.vertices = device.CreateVertexBuffer({.size = stride * count});
  geometry.indices = device.CreateIndexBuffer({.size = 12, .format = gfx::Format::Index16});
  // The two triangles share the edge from vertex 1 to vertex 2, which gives the two primitives set
  // below.
  const std::uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
  // The copy goes through the lock's mapping, so it has to happen while the lock is held.
  gfx::BufferLock<gfx::IndexBuffer> lock(*geometry.indices);
  std::memcpy(lock.data(), indices, sizeof(indices));
  geometry.vertexCount = count;
  geometry.primitiveType = gfx::PrimitiveType::TriangleList;
  geometry.primitiveCount = 2;
  // A texture of its own lets the sprite test match the bound texture by id.
  geometry.texture = device.CreateTexture({.width = 4, .height = 4});
  return geometry;
}

TEST_F(LayerOperations, SpritesWithoutEffectBlendWithTheirTexturesAlpha) {
  const DrawGeometry sprites = Geometry(device, 24, 4);
  // No effect is passed, so the draw is checked against the fixed-function states: blending by
  // source alpha, and stage 0 taking both colour and alpha from the texture alone.
  layer->DrawSprites(sprites, nullptr, 1);

  const auto& log = device.log();
  const auto draws = log.DrawPositions();
  ASSERT_EQ(1u, draws.size());
  const std::size_t at = draws[0];
  const Draw& draw = log.At<Draw>(at);
  EXPECT_TRUE(draw.indexed);
  EXPECT_EQ(24u, draw.stride);
  EXPECT_EQ(2u, draw.primitiveCount) << "all of the geometry's primitives";
  EXPECT_EQ(StateValue(true), log.RenderStateAt(at, RenderState::AlphaBlendEnable));
  EXPECT_EQ(StateValue(gfx::Blend::SrcAlpha), log.RenderStateAt(at, RenderState::SrcBlend));
  EXPECT_EQ(StateValue(gfx::Blend::InvSrcAlpha), log.RenderStateAt(at, RenderState::DestBlend));
  EXPECT_EQ(StateValue(gfx::TextureOp::SelectArg1),
            log.TextureStageStateAt(at, 0, TextureStageState::ColorOp));
  EXPECT_EQ(StateValue(gfx::TextureArg::Texture),
            log.TextureStageStateAt(at, 0, TextureStageState::ColorArg1));
  EXPECT_EQ(StateValue(gfx::TextureOp::SelectArg1),
            log.TextureStageStateAt(at, 0, TextureStageState::AlphaOp));
  EXPECT_EQ(StateValue(gfx::TextureArg::Texture),
            log.TextureStageStateAt(at, 0, TextureStageState::AlphaArg1));
  EXPECT_EQ(IdOf(sprites.texture), log.TextureAt(at, 0));
}

TEST_F(LayerOperations, ColorQuadDrawsFromItsVerticesAndNullDrawsNothing) {
  // A null quad records nothing at all, not even state changes.
  layer->DrawColorQuad(nullptr);
  EXPECT_EQ(0u, device.log().size());

  ColorQuad quad;
  // Only vertices 0 and 3 are filled; the check on vertex 3 shows that the given colour reaches
  // the draw unchanged.
  quad.vertices[0] = {0, 600, 0, 1, 0x80000000};
  quad.vertices[3] = {800, 0, 0, 1, 0x80000000};
  layer->DrawColorQuad(&quad);
  const auto& log = device.log();
  const auto draws = log.DrawPositions();
  ASSERT_EQ(1u, draws.size());
  const Draw& draw = log.At<Draw>(draws[0]);
  // The quad is drawn straight from the given memory, with a 20-byte stride: four floats and a
  // 32-bit colour.
  EXPECT_TRUE(draw.fromUserMemory);
  EXPECT_EQ(20u, draw.stride);
  EXPECT_EQ(0x80000000u, draw.VertexAs<ColorQuad::Vertex>(3).color);
  EXPECT_EQ(StateValue(true), log.RenderStateAt(draws[0], RenderState::AlphaBlendEnable));
  EXPECT_EQ(StateValue(gfx::TextureArg::Diffuse),
            log.TextureStageStateAt(draws[0], 0, TextureStageState::ColorArg1));
  EXPECT_EQ(StateValue(gfx::TextureArg::Diffuse),
            log.TextureStageStateAt(draws[0], 0, TextureStageState::AlphaArg1));
  // Read at the end of the log, stage 0 takes its arguments from the texture again, so later
  // textured draws are not left with the diffuse colour.
  EXPECT_EQ(StateValue(gfx::TextureArg::Texture),
            log.TextureStageStateAt(log.size(), 0, TextureStageState::ColorArg1));
  EXPECT_EQ(StateValue(gfx::TextureArg::Texture),
            log.TextureStageStateAt(log.size(), 0, TextureStageState::AlphaArg1));
}

TEST_F(LayerOperations, ResetSetsTheLayersDeviceStatesAndMakesTheTargets) {
  // A separate 640 x 480 device gives a log of only this layer's calls and shows that the targets
  // take the device's size.
  gfx::recording::RecordingDevice fresh{640, 480};
  resources::SetRenderDevice(&fresh);
  DS_2D_Light other;
  other.OnDeviceCreated();
  other.OnDeviceReset();
  const auto& log = fresh.log();
  const std::size_t end = log.size();
  // Each state is read as it stands after the last call, so these are the states the reset leaves
  // for later draws.
  EXPECT_EQ(StateValue(false), log.RenderStateAt(end, RenderState::ZEnable));
  EXPECT_EQ(StateValue(false), log.RenderStateAt(end, RenderState::Lighting));
  EXPECT_EQ(StateValue(gfx::TextureAddress::Mirror), log.SamplerStateAt(end, 0, gfx::SamplerState::AddressU));
  EXPECT_EQ(StateValue(gfx::TextureFilter::Linear), log.SamplerStateAt(end, 0, gfx::SamplerState::MinFilter));
  EXPECT_EQ(StateValue(gfx::TextureOp::Disable), log.TextureStageStateAt(end, 1, TextureStageState::ColorOp));
  EXPECT_EQ(StateValue(gfx::TextureOp::SelectArg1),
            log.TextureStageStateAt(end, 0, TextureStageState::ColorOp));
  EXPECT_EQ(StateValue(gfx::Blend::InvSrcAlpha), log.RenderStateAt(end, RenderState::DestBlend));
  // Only render-target textures are counted; there must be two, each 640 x 480.
  int targets = 0;
  for (const auto& texture : fresh.LiveTextures()) {
    if (texture->Desc().usage.Has(gfx::UsageBit::RenderTarget)) {
      ++targets;
      EXPECT_EQ(640u, texture->Desc().width);
      EXPECT_EQ(480u, texture->Desc().height);
    }
  }
  EXPECT_EQ(2, targets);
  // The fixture's device is made current again so that the fixture's own layer uses it.
  resources::SetRenderDevice(&device);
}

}  // namespace
