// The water-ring layer: the water's grid sizes and index strip, refraction table, drops and wave
// step, vertices, the projection for the target, the ring rate, its record, and lighting turned
// off around every object draw.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "../scene/ConstructorRecords.h"
#include "LayerFixture.h"
#include "base/CrtRandom.h"
#include "layers/DS_WaterRingLight.h"

namespace {

using gfx::RenderState;
using gfx::StateValue;
using gfx::recording::Draw;
using layers::RippleSurface;
using nlohmann::json;

// Rows list the four arguments to Size and the expected grid. A square gives 128 x 128, 16:9 gives
// 128 x 72, and 129 rows are made even to 128. Where the 65536-cell cap binds, the other side
// becomes 65536 divided by the larger side, rounded down to even, as 170 next to 384 or 16384 next
// to 4. The small side stays at 4 for the panorama and the tall strip.
TEST(RippleSurfaceGrid, SidesAreEvenWithinBoundsAndCellsAtMost65536) {
  struct Case {
    const char* name;
    float width, depth, c, d;
    std::uint32_t columns, rows;
  };
  const Case cases[] = {
      {"16:9", 30.0f / 0.5625f, 30, 1, 1, 128, 72}, {"square", 30, 30, 1, 1, 128, 128},
      {"resolution 200", 30, 30, 1, 3, 170, 384},  // 384 x 384 is too many: 65536 / 384 made even
      {"odd h0", 30, 30, 1, 1.01f, 128, 129 & ~1u}, {"panorama", 30.0f * 40, 30, 1, 1, 128, 4},
      {"tall strip", 1, 30000, 1, 1, 4, 16384},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RippleSurface surface;
    surface.Size(c.width, c.depth, c.c, c.d);
    EXPECT_EQ(c.columns, surface.Columns());
    EXPECT_EQ(c.rows, surface.Rows());
    EXPECT_LE(surface.CellCount(), RippleSurface::kMostCells);
    const auto& indices = surface.Indices();
    // There are two indices per cell, all below the cell count, so 16-bit indices suffice up to
    // the 65536-cell cap.
    ASSERT_EQ(2u * surface.CellCount(), indices.size());
    for (const std::uint16_t index : indices) ASSERT_LT(index, surface.CellCount());
    base::SRand(3);
    surface.Drop();  // an inner cell exists on every grid
  }
}

TEST(RippleSurfaceGrid, FourByFourStripWindsInwards) {
  RippleSurface surface;
  // With 30 x 30, 4 / 128 as the last argument gives a 4 x 4 grid.
  surface.Size(30, 30, 1, 4.0f / 128.0f);
  ASSERT_EQ(4u, surface.Columns());
  // The strip pairs row 0 with row 1 left to right, then turns down the right side and spirals
  // inward. Each repeated index at a turn (7 7, 14 14, 8 8, ...) makes zero-area triangles that
  // join the runs; 32 indices = 2 x 16 cells.
  const std::vector<std::uint16_t> expected = {0,  4, 1,  5, 2, 6, 3, 7, 7, 6, 11, 10, 15, 14, 14, 10,
                                               13, 9, 12, 8, 8, 9, 4, 5, 5, 9, 6,  10, 10, 9,  9,  5};
  EXPECT_EQ(expected, surface.Indices());
}

TEST(RippleSurfaceTable, RefractionEntries) {
  const auto& table = RippleSurface::RefractionTable();
  // Cosine 0: sine 1, refracted sine 1 / 1.333.
  EXPECT_NEAR(1.333 * std::cos(std::asin(1.0 / 1.333)), table[0].a, 1e-5);
  EXPECT_NEAR(-1.0 / 1.333, table[0].b, 1e-6);
  EXPECT_EQ(0xFD000000u, table[0].color);  // 255^3 = 0xFD02FF: alpha 0xFD
  EXPECT_EQ(0x00000000u, table[255].color);
  // Colour alpha is the top 16 bits of (255 - i)^3 moved up a byte: entry 55 uses 200^3 =
  // 0x7A1200, giving 0x7A000000, and entry 255 gives 0.
  EXPECT_EQ(((200u * 200u * 200u) & 0xFFFF0000u) << 8, table[55].color);
}

TEST(RippleSurfaceWave, ADropAndOneStepOnASixBySixGrid) {
  RippleSurface surface;
  surface.Size(30, 30, 1, 6.0f / 128.0f);
  ASSERT_EQ(6u, surface.Columns());
  ASSERT_EQ(6u, surface.Rows());

  base::SRand(11);
  base::CrtRandom same(11);
  // A generator with the same seed predicts the two numbers Drop draws; % 4 + 1 keeps the drop on
  // an inner cell 1..4 of the 6 x 6 grid.
  const std::uint32_t x = static_cast<std::uint32_t>(same.Next()) % 4 + 1;
  const std::uint32_t y = static_cast<std::uint32_t>(same.Next()) % 4 + 1;
  surface.dropDepth = 2.0f;
  surface.Drop();
  auto velocity = [&](std::uint32_t i, std::uint32_t j) { return surface.Velocities()[j * 6 + i]; };
  // With dropDepth 2 the centre's velocity falls by 2 / 4, edge neighbours by 2 / 8 and diagonal
  // ones by 2 / 16; cells are stored row by row, j * 6 + i.
  EXPECT_FLOAT_EQ(-0.5f, velocity(x, y));
  EXPECT_FLOAT_EQ(-0.25f, velocity(x + 1, y));
  EXPECT_FLOAT_EQ(-0.25f, velocity(x, y - 1));
  EXPECT_FLOAT_EQ(-0.125f, velocity(x - 1, y + 1));

  // One raised cell at (2, 2), still: it sinks, its neighbours rise, the mean is taken out.
  surface.Heights().assign(36, 0.0f);
  surface.Velocities().assign(36, 0.0f);
  surface.Heights()[2 * 6 + 2] = 1.0f;
  surface.damping = 0.99f;
  surface.stepFactor = 1.0f;
  surface.Step();
  // The step moves the raised cell by -0.25, its four edge neighbours by 0.25 / 6 and its four
  // diagonal ones by 0.25 / 12. The new heights sum to 0.75 + 4 / 24 + 4 / 48, and that sum over
  // 36 cells is subtracted from every height.
  const float mean = (0.75f + 4.0f / 24.0f + 4.0f / 48.0f) / 36.0f;
  EXPECT_FLOAT_EQ(mean, surface.Mean());
  struct Cell {
    float height, velocity;
  };
  auto cell = [&](std::uint32_t i, std::uint32_t j) {
    return Cell{surface.Heights()[j * 6 + i], surface.Velocities()[j * 6 + i]};
  };
  EXPECT_FLOAT_EQ(-0.25f, cell(2, 2).velocity);
  EXPECT_FLOAT_EQ(1.0f - 0.25f - mean, cell(2, 2).height);
  EXPECT_FLOAT_EQ(0.25f / 6.0f, cell(3, 2).velocity);
  EXPECT_FLOAT_EQ(0.25f / 6.0f - mean, cell(3, 2).height);
  EXPECT_FLOAT_EQ(0.25f / 12.0f, cell(1, 1).velocity);
  EXPECT_FLOAT_EQ(-mean, cell(0, 0).height) << "the border takes the mean out as well";
  // Border cells gain no velocity of their own.
  EXPECT_FLOAT_EQ(0.0f, cell(0, 0).velocity);
}

TEST(RippleSurfaceVertices, FlatWaterIsSymmetricAndUnrefractedWithoutStrength) {
  RippleSurface surface;
  // Refraction 0 takes the bend out, so texture coordinates follow the grid evenly: vertex (i, j)
  // reads i / (nx - 1), j / (nz - 1), and every normal points straight up.
  surface.Size(40, 30, 1, 8.0f / 128.0f);
  surface.refraction = 0.0f;
  surface.BuildVertices(DS_WaterRingLight::kEye);
  const std::uint32_t nx = surface.Columns(), nz = surface.Rows();
  for (std::uint32_t j = 0; j < nz; ++j) {
    for (std::uint32_t i = 0; i < nx; ++i) {
      const auto& v = surface.Vertices()[j * nx + i];
      EXPECT_NEAR(static_cast<float>(i) / static_cast<float>(nx - 1), v.u, 1e-5f);
      EXPECT_NEAR(static_cast<float>(j) / static_cast<float>(nz - 1), v.v, 1e-5f);
      EXPECT_FLOAT_EQ(1.0f, v.ny);
    }
  }
  surface.refraction = 0.5f;
  surface.BuildVertices(DS_WaterRingLight::kEye);
  const auto& vertices = surface.Vertices();
  // With bending on, flat water is mirror-symmetric across the middle column: u of a vertex and of
  // its mirror add to 1, and their colours match.
  for (std::uint32_t i = 0; i < nx; ++i) {
    const auto& a = vertices[2 * nx + i];
    const auto& b = vertices[2 * nx + (nx - 1 - i)];
    EXPECT_NEAR(1.0f, a.u + b.u, 1e-5f);
    EXPECT_EQ(a.color, b.color);
    EXPECT_TRUE(std::isfinite(a.u) && std::isfinite(a.v));
  }
  // Looking straight down at the centre the ray stays put: the middle four vertices lie
  // symmetrically around u = v = 0.5, the steeper view outside shifts them.
  const auto& centre = vertices[(nz / 2) * nx + nx / 2];
  // With an even column count, index nx / 2 is the vertex just right of the middle, so its u lies
  // within one grid step above 0.5.
  EXPECT_GT(centre.u, 0.5f);
  EXPECT_LT(centre.u, 0.5f + 1.0f / static_cast<float>(nx - 1));
}

TEST(RippleSurfaceVertices, VeryWidePictureKeepsFiniteTextureCoordinates) {
  RippleSurface surface;
  // A 40:1 picture with refraction 2.55; every coordinate must stay finite.
  surface.Size(30.0f * 40, 30, 1, 1);
  surface.refraction = 2.55f;
  surface.BuildVertices(DS_WaterRingLight::kEye);
  for (const auto& v : surface.Vertices()) {
    ASSERT_TRUE(std::isfinite(v.u) && std::isfinite(v.v));
  }
}

std::vector<std::uint8_t> CompileLayer(const json& layer) {
  return scene::CompileScene(json{{"root", {{"slides", {{{"layer", layer}}}}}}}, ".");
}

TEST(WaterRingRecord, OldRecordKeepsTheWaterDefaultsAndCurrentRecordRoundTrips) {
  auto read = [](const std::vector<std::uint8_t>& document) {
    return std::dynamic_pointer_cast<DS_WaterRingLight>(
        ReadDocumentParts(document).root->slides.at(0)->layer);
  };
  // A version-1 record keeps only asEffect; the water fields take their defaults: drop strength
  // 50, ring rate 0.5, specular power 40.
  const auto old = read(CompileLayer({{"class", "DS_WaterRingLight"}, {"version", 1}, {"asEffect", 1}}));
  ASSERT_NE(nullptr, old);
  EXPECT_EQ(1, old->asEffect.Value());
  EXPECT_EQ(50u, old->dropStrength.Value());
  EXPECT_FLOAT_EQ(0.5f, old->ringRate.Derived());
  EXPECT_FLOAT_EQ(40.0f, old->specularPower.Derived());

  const auto document = CompileLayer({{"class", "DS_WaterRingLight"},
                                      {"waveSpeed", 3},
                                      {"depthResolution", 4},
                                      {"resolution", 5},
                                      {"dropStrength", 6},
                                      {"calmness", 70},
                                      {"refraction", 8},
                                      {"ringRate", 120},
                                      {"specular", 10},
                                      {"specularPower", 11}});
  const auto water = read(document);
  ASSERT_NE(nullptr, water);
  EXPECT_EQ(3u, water->waveSpeed.Value());
  EXPECT_EQ(70u, water->calmness.Value());
  // The stored ringRate is divided by 60, so 120 gives 2, and specular 10 becomes 0.1; asEffect is
  // 0 when not given.
  EXPECT_FLOAT_EQ(2.0f, water->ringRate.Derived());
  EXPECT_FLOAT_EQ(0.1f, water->specular.Derived());
  EXPECT_EQ(0, water->asEffect.Value());
  EXPECT_EQ(document, records::DumpAndCompile(document));
}

class WaterOnDevice : public layer_tests::LayerOnDevice {
 protected:
  // Same steps as the placed layer, but with a water layer over a 1600 x 900 picture; the raw
  // pointer reaches water-only members while layer owns the object.
  void SetUp() override {
    LayerOnDevice::SetUp();
    device.EndScene();
    auto made = std::make_unique<DS_WaterRingLight>();
    water = made.get();
    layer = std::move(made);
    layer->OnDeviceCreated();
    layer->SetPicture(picture, 1600, 900);
    layer->Resize(800, 600);
    layer->OnDeviceReset();
    ASSERT_TRUE(device.BeginScene());
    device.log().Clear();
  }
  DS_WaterRingLight* water = nullptr;
};

TEST_F(WaterOnDevice, ProjectionFitsThePictureIntoTheTarget) {
  // 16:9 picture on 4:3: the width fits (f = 15 / k), the height follows.
  const float k = 900.0f / 1600.0f;
  // With k = 900 / 1600, the 4:3 target is narrower than 16:9, so the width fits: (0, 0) = k / 15,
  // and (1, 1) is larger by the target aspect 800 / 600.
  EXPECT_NEAR(1.0f / (15.0f / k), water->Projection()(0, 0), 1e-6f);
  EXPECT_NEAR(1.0f / (15.0f / k / (800.0f / 600.0f)), water->Projection()(1, 1), 1e-6f);
  layer->Resize(1920, 600);  // wider than the picture: the depth fits
  // At 1920 x 600 the aspect 3.2 exceeds 16:9, so (1, 1) = 1 / 15 and (0, 0) = 1 / (15 * 3.2).
  EXPECT_NEAR(1.0f / (15.0f * 3.2f), water->Projection()(0, 0), 1e-6f);
  EXPECT_NEAR(1.0f / 15.0f, water->Projection()(1, 1), 1e-6f);
  // The grid follows the picture, not the target: it is still 128 x 72 after the resize.
  EXPECT_EQ(128u, water->Surface().Columns());
  EXPECT_EQ(72u, water->Surface().Rows());
}

TEST_F(WaterOnDevice, RingRateZeroDropsNothingAndTheDefaultRateDropsEveryTwoSeconds) {
  water->ringRate.SetValue(0, nullptr);
  // Rate 0 over 1000 frames (100 seconds) must draw no random number: the next one equals a fresh
  // seed-5 generator's first.
  base::SRand(5);
  for (int i = 1; i <= 1000; ++i) layer->FrameMove(0.1f * static_cast<float>(i));
  base::CrtRandom untouched(5);
  EXPECT_EQ(untouched.Next(), base::Rand());

  water->ringRate.SetValue(30, nullptr);
  base::SRand(5);
  // Rate 30 over 1.9 seconds: one drop uses two random numbers, so the shared generator is
  // expected on its third.
  for (int i = 1; i <= 19; ++i) layer->FrameMove(100.0f + 0.1f * static_cast<float>(i));
  base::CrtRandom afterOneDrop(5);
  afterOneDrop.Next();
  afterOneDrop.Next();
  EXPECT_EQ(afterOneDrop.Next(), base::Rand()) << "one drop at once, none in the 1.9 s after it";
}

TEST_F(WaterOnDevice, TheWaterIsDrawnAsOneIndexedStripWithItsLighting) {
  layer->FrameMove(0.1f);
  device.log().Clear();
  layer->DrawBackground(0);
  const auto& log = device.log();
  const auto draws = log.DrawPositions();
  ASSERT_EQ(1u, draws.size());
  const Draw& draw = log.At<Draw>(draws[0]);
  // 36 bytes per vertex; a strip of 2 * 128 * 72 indices draws two triangles fewer than it has
  // indices.
  EXPECT_EQ(36u, draw.stride);
  EXPECT_EQ(gfx::PrimitiveType::TriangleStrip, draw.type);
  EXPECT_EQ(2u * 128u * 72u - 2u, draw.primitiveCount);
  EXPECT_EQ(gfx::recording::IdOf(picture), log.TextureAt(draws[0], 0));
  // Lit by the reset's light, with its shine.
  EXPECT_EQ(StateValue(true), device.GetRenderState(RenderState::Lighting));
  EXPECT_EQ(StateValue(true), device.GetRenderState(RenderState::SpecularEnable));
}

TEST_F(WaterOnDevice, LightingIsOffAroundEveryObjectDraw) {
  DrawGeometry geometry;
  // Four 32-byte vertices and a 12-byte buffer of six 16-bit indices, enough for two triangles.
  geometry.vertices = device.CreateVertexBuffer({.size = 4 * 32});
  geometry.indices = device.CreateIndexBuffer({.size = 12, .format = gfx::Format::Index16});
  geometry.vertexCount = 4;
  geometry.primitiveType = gfx::PrimitiveType::TriangleList;
  geometry.primitiveCount = 2;
  geometry.texture = device.CreateTexture({.width = 4, .height = 4});
  MeshPartList meshes;
  meshes.parts.push_back({geometry, false});
  const AnimatedMesh animated{geometry, nullptr, false};
  // Each entry calls one object-drawing method of the layer; << i names the one that failed.
  const std::function<void()> draws[] = {
      [&] { layer->DrawMarkers(geometry, true, true); },
      [&] { layer->DrawSprites(geometry, nullptr, 2); },
      [&] { layer->DrawIndexedWithEffectAt(geometry, nullptr); },
      [&] { layer->DrawMeshList(meshes); },
      [&] { layer->DrawAnimatedMesh(animated); },
      [&] { layer->DrawTwoSidedMeshList(meshes); },
  };
  for (std::size_t i = 0; i < std::size(draws); ++i) {
    device.log().Clear();
    draws[i]();
    const auto& log = device.log();
    for (const std::size_t at : log.DrawPositions()) {
      // Every recorded draw must see lighting off, and at the log's end (position log.size())
      // lighting must be on again.
      EXPECT_EQ(StateValue(false), log.RenderStateAt(at, RenderState::Lighting)) << i;
    }
    EXPECT_EQ(StateValue(true), log.RenderStateAt(log.size(), RenderState::Lighting)) << i;
  }
}

}  // namespace
