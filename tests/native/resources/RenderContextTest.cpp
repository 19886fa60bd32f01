// The render context: the order of the transform chain, the border quads as drawn, the way
// back from window pixels to picture pixels, and the camera matrix.
#include "resources/RenderContext.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gfx/recording/RecordingDevice.h"

namespace {

using base::Matrix;
using base::Vector3;
using gfx::recording::CallLog;
using gfx::recording::Draw;
using gfx::recording::IdOf;
using gfx::recording::RecordingDevice;
using gfx::recording::TransformSet;
using resources::QuadVertex;
using resources::RenderContext;

// Compares each component with an absolute tolerance, since products of float matrices rarely
// match exactly.
void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = 1e-3f) {
  EXPECT_NEAR(expected.x, actual.x, tolerance);
  EXPECT_NEAR(expected.y, actual.y, tolerance);
  EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// A context whose five matrices are all different and do not commute.
RenderContext ChainOfDistinctMatrices() {
  // Scalings, rotations and translations do not commute, so any change to the order of the chain
  // moves the sample points and fails the comparison.
  RenderContext context;
  context.extra = base::MatrixScaling(2.0f, 3.0f, 1.0f);
  context.camera = base::MatrixRotationZ(0.3f);
  context.modeScale = base::MatrixTranslation(5.0f, -2.0f, 0.0f) * base::MatrixScaling(1.5f, 1.25f, 1.0f);
  context.pictureToTarget =
      base::MatrixScaling(0.5f, 0.5f, 1.0f) * base::MatrixTranslation(10.0f, 20.0f, 0.0f);
  return context;
}

// The point carried through the given matrices one after the other.
Vector3 Through(Vector3 point, std::initializer_list<Matrix> matrices) {
  // Each matrix acts on the result of the one before it: the first in the list is applied first.
  for (const Matrix& m : matrices) point = base::TransformCoord(point, m);
  return point;
}

TEST(RenderContext, ObjectWorldAppliesObjectExtraCameraModeScaleThenPlacement) {
  RenderContext context = ChainOfDistinctMatrices();
  const Matrix object = base::MatrixTranslation(1.0f, 2.0f, 0.0f) * base::MatrixRotationZ(-0.7f);
  // Modes 0 to 2 put extra and camera into the chain. Mode 3 goes straight from the object to the
  // mode scale and placement.
  const struct {
    int mode;
    bool withExtraAndCamera;
  } cases[] = {{0, true}, {1, true}, {2, true}, {3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    context.mode = c.mode;
    RecordingDevice device;
    context.SetObjectWorld(device, object);
    const auto sets = device.log().All<TransformSet>();
    // Exactly one transform is set per call, and it is the World one.
    ASSERT_EQ(1u, sets.size());
    EXPECT_EQ(gfx::TransformState::World, sets[0]->state);
    // The origin alone would hide scalings and rotations; the points off the origin, and one with
    // a nonzero z, show them.
    for (const Vector3 point : {Vector3{0, 0, 0}, Vector3{7, -3, 0}, Vector3{100, 40, 2}}) {
      const Vector3 expected = c.withExtraAndCamera
                                   ? Through(point, {object, context.extra, context.camera, context.modeScale,
                                                     context.pictureToTarget})
                                   : Through(point, {object, context.modeScale, context.pictureToTarget});
      // Compares the effect on points rather than matrix entries, so any product giving the same
      // mapping passes.
      ExpectNear(expected, base::TransformCoord(point, sets[0]->matrix));
    }
  }
}

TEST(RenderContext, ApplyTransformsSetsWorldViewAndProjection) {
  RenderContext context = ChainOfDistinctMatrices();
  context.world = base::MatrixTranslation(3.0f, 4.0f, 5.0f);
  context.projection = base::MatrixOrthoOffCenterLH(0, 800, 600, 0, -5000, 5000);
  RecordingDevice device;
  context.ApplyTransforms(device);
  const CallLog& log = device.log();
  // TransformAt reads the transform in effect at a log position. At log.size() that is the state
  // after ApplyTransforms has returned.
  EXPECT_EQ(context.world, log.TransformAt(log.size(), gfx::TransformState::World));
  EXPECT_EQ(context.view, log.TransformAt(log.size(), gfx::TransformState::View));
  EXPECT_EQ(context.projection, log.TransformAt(log.size(), gfx::TransformState::Projection));
  // The fixed view looks from z = -1 towards the origin: a point at the origin lands at depth 1.
  ExpectNear({0, 0, 1}, base::TransformCoord({0, 0, 0}, context.view));
}

TEST(RenderContext, DrawsTheFourBordersWithTheirTexturesAtTheFirstBordersTransform) {
  RecordingDevice device;
  RenderContext context = ChainOfDistinctMatrices();
  context.borders[0].transform = base::MatrixTranslation(-4.0f, 9.0f, 0.0f);
  context.borders[1].transform = base::MatrixScaling(3.0f, 3.0f, 3.0f);  // not used
  for (std::size_t i = 0; i < context.borders.size(); ++i) {
    resources::TexturedQuad& quad = context.borders[i];
    ASSERT_TRUE(quad.Create(device));
    // The quads are spaced 100 apart in x, so vertex 2's x (x + 50: 50, 150, 250, 350) tells which
    // quad a draw used.
    const float x = 100.0f * static_cast<float>(i);
    ASSERT_TRUE(
        quad.Write({{{x, 10, 0, 1, 1}, {x, 0, 0, 0, 1}, {x + 50, 10, 0, 1, 0}, {x + 50, 0, 0, 0, 0}}}));
    quad.texture = device.CreateTexture({.width = 4, .height = 4});
  }
  ASSERT_TRUE(device.BeginScene());
  context.DrawBorders(device);
  device.EndScene();

  const CallLog& log = device.log();
  const auto draws = log.DrawPositions();
  // One draw per border, in the order of the borders.
  ASSERT_EQ(4u, draws.size());
  for (std::size_t i = 0; i < draws.size(); ++i) {
    SCOPED_TRACE(i);
    const Draw& draw = log.At<Draw>(draws[i]);
    EXPECT_EQ(gfx::PrimitiveType::TriangleStrip, draw.type);
    EXPECT_EQ(2u, draw.primitiveCount);
    // 20 bytes is five floats per vertex (x, y, z and two texture coordinates), matching Xyz |
    // Tex1.
    EXPECT_EQ(20u, draw.stride);
    EXPECT_EQ(gfx::FvfBit::Xyz | gfx::FvfBit::Tex1, draw.fvf);
    EXPECT_EQ(IdOf(context.borders[i].buffer), draw.vertexBuffer);
    EXPECT_EQ(IdOf(context.borders[i].texture), log.TextureAt(draws[i], 0));
    ASSERT_EQ(4u, draw.VertexCount());
    EXPECT_EQ(100.0f * static_cast<float>(i) + 50.0f, draw.VertexAs<QuadVertex>(2).x);
    // Every draw uses ObjectWorld of border 0's transform, so the scaling set on border 1 must
    // never appear.
    EXPECT_EQ(context.ObjectWorld(context.borders[0].transform),
              log.TransformAt(draws[i], gfx::TransformState::World));
    EXPECT_EQ(context.view, log.TransformAt(draws[i], gfx::TransformState::View));
  }
  // Each of the four draws is preceded by clearing the vertex shader.
  EXPECT_EQ(4u, log.Count<gfx::recording::NoVertexShaderSet>());
}

TEST(RenderContext, QuadBufferIsManagedWriteOnlyAndWrittenUnderOneLock) {
  RecordingDevice device;
  resources::TexturedQuad quad;
  // Writing before Create fails rather than touching a buffer that does not exist.
  EXPECT_FALSE(quad.Write({})) << "no buffer yet";
  ASSERT_TRUE(quad.Create(device));
  const gfx::VertexBufferDesc desc = quad.buffer->Desc();
  // 80 bytes is 4 vertices of 20 bytes each.
  EXPECT_EQ(80u, desc.size);
  EXPECT_EQ(gfx::Usage(gfx::UsageBit::WriteOnly), desc.usage);
  EXPECT_EQ(gfx::FvfBit::Xyz | gfx::FvfBit::Tex1, desc.fvf);
  EXPECT_EQ(gfx::Pool::Managed, desc.pool);

  const std::array<QuadVertex, 4> vertices{
      {{0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}, {10, 11, 12, 13, 14}, {15, 16, 17, 18, 19}}};
  // The lock count is taken before and after, to show all four vertices go in under a single lock
  // rather than one lock per vertex.
  const std::size_t locksBefore = device.LockCount();
  ASSERT_TRUE(quad.Write(vertices));
  EXPECT_EQ(locksBefore + 1, device.LockCount());
  auto& recorded = dynamic_cast<gfx::recording::RecordedVertexBuffer&>(*quad.buffer);
  std::array<QuadVertex, 4> stored;
  // Reads back the buffer's raw bytes, so the check covers the memory layout as well as the
  // values.
  std::memcpy(stored.data(), recorded.bytes().data(), sizeof(stored));
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(vertices[i].x, stored[i].x);
    EXPECT_EQ(vertices[i].v, stored[i].v);
  }
}

// A 400 x 200 picture filling an 800 x 600 window (Fill: the sides are cut off), drawn into a
// back buffer twice the window's size, set up as the layer's placement leaves it.
RenderContext FilledPlacement() {
  RenderContext context;
  const float w = 800, h = 600, pictureW = 400, pictureH = 200;
  // Fill keeps the full width, so the drawn height is dh = 800 × 200 / 400 = 400, and top = (600 −
  // 400) / 2 = 100.
  const float dh = w * pictureH / pictureW, left = 0, top = (h - dh) / 2;  // 800 wide, 400 high at y 100
  // f = 400 / 800 = 0.5 picture pixels per window pixel, so 1 / f = 2 stretches the picture to the
  // window's width.
  const float f = pictureW / w;
  const float s = (2 * top + dh) / dh;  // 1.5: enlarged until the top and bottom margins are gone
  context.mode = 2;
  context.pictureWidth = 400;
  context.pictureHeight = 200;
  context.pictureToTarget = base::MatrixScaling(1 / f, 1 / f, 1) * base::MatrixTranslation(left, top, 0);
  context.invScaleX = context.invScaleY = 1 / s;
  // With s = 1.5 the offsets are (1 − 1.5) × 400 / 3 ≈ −66.7 and (1 − 1.5) × 200 / 3 ≈ −33.3.
  context.offsetX = (1 - s) * pictureW / (2 * s);
  context.offsetY = (1 - s) * pictureH / (2 * s);
  context.modeScale =
      base::MatrixTranslation(context.offsetX, context.offsetY, 0) * base::MatrixScaling(s, s, 1);
  context.frame.ratioX = 2.0f;
  context.frame.ratioY = 2.0f;
  // The rect spans 0 to 1600 across and 200 to 1000 down. This is the window's 800 × 400 drawn
  // area at y 100, doubled by the frame ratios.
  context.frame.rect = {{{0, 1000, 1, 0, 1}, {0, 200, 1, 0, 0}, {1600, 1000, 1, 1, 1}, {1600, 200, 1, 1, 0}}};
  context.frame.width = 400;
  context.frame.height = 200;
  return context;
}

TEST(RenderContext, WindowToPictureUndoesPlacementModeScaleAndCamera) {
  RenderContext context = FilledPlacement();
  // The window's centre is the picture's centre, whatever the fill enlargement.
  ExpectNear({200, 100, 0}, context.WindowToPicture(400, 300));
  const struct {
    float z, px, py;
  } cameras[] = {{1, 0, 0}, {1.2f, 0, 0}, {1.5f, -1, 0.4f}, {1.3f, 0.7f, -0.9f}};
  for (const auto& camera : cameras) {
    SCOPED_TRACE(camera.z);
    context.SetCamera(camera.z, camera.px, camera.py);
    for (const Vector3 picturePoint : {Vector3{0, 0, 0}, Vector3{200, 100, 0}, Vector3{310, 45, 0}}) {
      // Round trip: each picture point is sent forward with ObjectWorld and must come back
      // unchanged through WindowToPicture, for each zoom and pan.
      const Vector3 window = base::TransformCoord(picturePoint, context.ObjectWorld(base::MatrixIdentity()));
      ExpectNear(picturePoint, context.WindowToPicture(window.x, window.y));
    }
  }
}

TEST(RenderContext, WindowToPictureLeavesOutTheExtraMatrix) {
  RenderContext context = FilledPlacement();
  const Vector3 before = context.WindowToPicture(123, 456);
  // Only extra changes, so an unchanged result shows extra is not part of the inverse chain.
  context.extra = base::MatrixTranslation(50, 50, 0);
  ExpectNear(before, context.WindowToPicture(123, 456));
}

TEST(RenderContext, CameraAtZoomOneWithoutPanIsTheIdentity) {
  RenderContext context = FilledPlacement();
  // Starting from a non-identity camera shows that SetCamera replaces the matrix rather than
  // multiplying onto it.
  context.camera = base::MatrixScaling(2, 2, 2);
  context.SetCamera(1.0f, 0.0f, 0.0f);
  EXPECT_EQ(base::MatrixIdentity(), context.camera);
  EXPECT_EQ(1.0f, context.zoom);
  EXPECT_EQ(0.0f, context.bx);
  EXPECT_EQ(0.0f, context.by);
}

TEST(RenderContext, PanToAnEndKeepsThatEdgeOfAFillingPictureAtTheTargetsEdge) {
  // A 400 x 300 picture stretched over an 800 x 600 target without margins.
  RenderContext context;
  context.pictureWidth = 400;
  context.pictureHeight = 300;
  // Doubling maps 400 × 300 exactly onto 800 × 600, so there are no margins for a pan to use up.
  context.pictureToTarget = base::MatrixScaling(2, 2, 1);
  const struct {
    float px, py;
    Vector3 picturePoint, targetPoint;
  } cases[] = {
      {-1, -1, {0, 0, 0}, {0, 0, 0}},       {1, 1, {400, 300, 0}, {800, 600, 0}},
      {-1, 1, {0, 300, 0}, {0, 600, 0}},    {1, -1, {400, 0, 0}, {800, 0, 0}},
      {0, 0, {200, 150, 0}, {400, 300, 0}},  // no pan keeps the centre
  };
  // Two zooms show the edge pinning holds whatever the zoom. At pan −1, picture corner (0, 0)
  // stays at target (0, 0).
  for (float z : {1.2f, 2.0f}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << z << " " << c.px << " " << c.py);
      context.SetCamera(z, c.px, c.py);
      const Matrix world = context.ObjectWorld(base::MatrixIdentity());
      ExpectNear(c.targetPoint, base::TransformCoord(c.picturePoint, world));
    }
  }
}

}  // namespace
