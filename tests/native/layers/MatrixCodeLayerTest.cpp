// The falling-code layer: grid sizes, the speed table, writing with scroll, sparkle counts, a
// full batch, a known cell's quad in Fit and inside the effect targets, no glyph strip, and the
// stored record.
#include <gtest/gtest.h>

#include "../effects/EffectFixture.h"
#include "../scene/ConstructorRecords.h"
#include "base/CrtRandom.h"
#include "gfx/ScreenQuad.h"
#include "layers/DS_MatrixCodeLight.h"

namespace {

using gfx::recording::Draw;
using gfx::recording::IdOf;
using layers::MatrixGrid;
using layers::RainSettings;
using nlohmann::json;

TEST(MatrixRain, GridSizesFromTheCellSize) {
  struct Case {
    std::uint32_t cell, columns, rows;
  };
  // The cases fit columns = floor(400 / cell) + 1 and rows = floor(300 / cell) + 1, with a cell of
  // 0 counted as 1: 16 gives 26 × 19 and 1000 gives 1 × 1.
  for (const Case c : {Case{0, 401, 301}, Case{16, 26, 19}, Case{1000, 1, 1}}) {
    SCOPED_TRACE(c.cell);
    // Seeds the CRT generator so any random setup in the constructor repeats the same way.
    base::SRand(1);
    MatrixGrid grid({.cellSize = c.cell, .glyphCount = 10}, 400, 300);
    EXPECT_EQ(c.columns, grid.Columns());
    EXPECT_EQ(c.rows, grid.Rows());
  }
  // A cell larger than the picture: one cell, drops enter at the top, flicker is skipped.
  base::SRand(2);
  MatrixGrid one({.cellSize = 1000, .speed = 100, .flicker = 1, .spawnMode = 2, .glyphCount = 10}, 400, 300);
  for (int frame = 0; frame < 50; ++frame) {
    one.MoveColumns(false);
    one.Spawn();
    // Over 50 frames the only column's drop never gets past row 0, even at full speed with flicker
    // on.
    ASSERT_LT(one.ColumnStates()[0].row, 1);
  }
  // No glyphs: no grid, no rain.
  MatrixGrid none({.glyphCount = 0}, 400, 300);
  EXPECT_EQ(0u, none.Columns());
  none.MoveColumns(false);
  none.Spawn();
}

TEST(MatrixRain, SpeedTable) {
  const std::pair<std::uint32_t, std::uint32_t> table[] = {
      {1, 85}, {9, 85}, {10, 60}, {15, 45}, {20, 25}, {25, 20}, {30, 15}, {35, 10}, {44, 10}, {45, 8},
      {50, 7}, {55, 5}, {64, 5},  {65, 3},  {79, 3},  {80, 2},  {89, 2},  {90, 1},  {100, 1}};
  // The table checks both sides of each band edge, such as 9 → 85 and 10 → 60, or 44 → 10 and 45 →
  // 8.
  for (const auto& [speed, divisor] : table) EXPECT_EQ(divisor, layers::SpawnDivisor(speed)) << speed;
}

TEST(MatrixRain, WritingAboveTheTopScrollsTheColumnAndFadesLoneGlyphs) {
  // floor(20 / 10) + 1 = 3 in both directions.
  MatrixGrid grid({.cellSize = 10, .sparkleCount = 0, .glyphCount = 20}, 20, 20);  // 3 x 3
  ASSERT_EQ(3u, grid.Rows());
  grid.At(0, 0) = 5;
  grid.At(0, 1) = 0;
  // Glyph 7 with 2 in the bits from 8 up, read back through Glyph and State.
  grid.At(0, 2) = 7 | (2u << 8);
  // Row -1 lies above the top: the column moves down one cell, so 9 enters row 0, 5 moves to row
  // 1, and row 2 keeps 7 and starts to fade because the cell above it was empty.
  grid.Write(0, -1, 9);
  EXPECT_EQ(9u, MatrixGrid::Glyph(grid.At(0, 0)));
  EXPECT_EQ(0, MatrixGrid::State(grid.At(0, 0))) << "a glyph entering at the top rests";
  EXPECT_EQ(5u, MatrixGrid::Glyph(grid.At(0, 1))) << "moved down";
  EXPECT_EQ(7u, MatrixGrid::Glyph(grid.At(0, 2))) << "kept: its upper neighbour was empty";
  EXPECT_EQ(-1, MatrixGrid::State(grid.At(0, 2)));
  for (std::uint32_t row = 0; row < 3; ++row) EXPECT_NE(0u, grid.At(0, row) & MatrixGrid::kChanged);

  // Written below the top: bright for one or two frames; beyond the last row: nothing.
  grid.Write(1, 1, 4);
  EXPECT_GE(MatrixGrid::State(grid.At(1, 1)), 1);
  EXPECT_LE(MatrixGrid::State(grid.At(1, 1)), 2);
  // Row 3 is past the last row, so nothing may change.
  grid.Write(1, 3, 4);
  // Fading: -1 counts up to 0 and clears the glyph.
  grid.Settle(0, 2);
  EXPECT_EQ(0u, MatrixGrid::Glyph(grid.At(0, 2)));
  EXPECT_EQ(0, MatrixGrid::State(grid.At(0, 2)));
}

TEST(MatrixRain, SparkleCounts) {
  auto sparkles = [](std::uint32_t count) {
    base::SRand(9);
    MatrixGrid grid({.cellSize = 10, .sparkleCount = count, .glyphCount = 20}, 90, 90);  // 100 cells
    int marked = 0;
    for (std::uint32_t row = 0; row < grid.Rows(); ++row) {
      for (std::uint32_t column = 0; column < grid.Columns(); ++column) {
        marked += (grid.At(column, row) & MatrixGrid::kSparkle) != 0 ? 1 : 0;
      }
    }
    return marked;
  };
  EXPECT_EQ(0, sparkles(0));
  EXPECT_EQ(0, sparkles(1));
  // In 100 cells, counts 0 and 1 mark no cell and 2 marks one.
  EXPECT_EQ(1, sparkles(2));
  const int many = sparkles(4000000000u);  // taken as the cell count, not four billion draws
  EXPECT_GT(many, 50);
  // The marked cells can only number up to the 100 cells, so a huge count still leaves between 51
  // and 100.
  EXPECT_LE(many, 100);
}

TEST(MatrixRain, AFullBatchOnlyErases) {
  MatrixGrid grid({.cellSize = 10, .sparkleCount = 0, .glyphCount = 20}, 90, 90);
  for (auto& column : grid.ColumnStates()) column = {.length = 5, .delay = 0, .row = 2};
  // A full batch only erases: each column clears its cell at row 2 and its length drops from 5 to
  // 4, with no glyph written.
  grid.MoveColumns(true);
  for (std::uint32_t column = 0; column < grid.Columns(); ++column) {
    EXPECT_EQ(0u, MatrixGrid::Glyph(grid.At(column, 2)));
    EXPECT_EQ(4, grid.ColumnStates()[column].length);
  }
  grid.MoveColumns(false);
  int written = 0;
  for (std::uint32_t column = 0; column < grid.Columns(); ++column) {
    written += MatrixGrid::Glyph(grid.At(column, 3)) != 0 ? 1 : 0;
  }
  EXPECT_GT(written, 0) << "columns not delayed write glyphs again";
}

class MatrixOnDevice : public effect_tests::EffectsOnDevice {
 protected:
  void Use(std::unique_ptr<DS_MatrixCodeLight> made) {
    device.EndScene();
    matrix = made.get();
    layer = std::move(made);
    layer->OnDeviceCreated();  // the default picture, 1920 x 1080
    layer->Resize(800, 600);
    layer->OnDeviceReset();
    ASSERT_TRUE(device.BeginScene());
    device.log().Clear();
  }
  // No sparkles, so no random marks, with a green trail and a white head.
  std::unique_ptr<DS_MatrixCodeLight> Green() {
    auto made = std::make_unique<DS_MatrixCodeLight>();
    made->sparkleCount.SetValue(0, nullptr);
    made->trailColor.SetValue(0x0000FF00, nullptr);
    made->headColor.SetValue(0x00FFFFFF, nullptr);
    return made;
  }
  // The glyph quads of the last draw of the glyph batch.
  std::vector<gfx::ScreenQuad::Vertex> GlyphVertices() const {
    const auto& log = device.log();
    std::vector<gfx::ScreenQuad::Vertex> vertices;
    for (const std::size_t at : log.DrawPositions()) {
      const Draw& draw = log.At<Draw>(at);
      // Only 28-byte draws, the glyph quads, are gathered.
      if (draw.stride != 28) continue;
      for (std::uint32_t i = 0; i < draw.vertexCount; ++i)
        vertices.push_back(draw.VertexAs<gfx::ScreenQuad::Vertex>(i));
    }
    return vertices;
  }
  DS_MatrixCodeLight* matrix = nullptr;
};

TEST_F(MatrixOnDevice, AKnownCellsQuadInFitAndInsideTheEffectTargets) {
  Use(Green());
  ASSERT_NE(nullptr, matrix->Grid());
  // 1920 / 16 = 120, plus one column.
  EXPECT_EQ(121u, matrix->Grid()->Columns());
  EXPECT_EQ(34u, matrix->Grid()->GlyphCount()) << "32 glyphs of 32 x 32, plus 2";
  MatrixGrid& grid = *matrix->Grid();
  // Length 0 and delay 1000 keep every column idle, so the planted glyph is the only one drawn.
  for (auto& column : grid.ColumnStates()) column = {.length = 0, .delay = 1000, .row = 0};
  grid.At(2, 1) = 3;  // resting glyph 3
  base::SRand(1);
  layer->DrawBackground(0);

  // 1920 x 1080 fitted into 800 x 600: 800 x 450, 75 pixels down; a 16-pixel cell is 20 / 3
  // pixels, so cell (2, 1) has its centre at (50 / 3, 85).
  auto vertices = GlyphVertices();
  ASSERT_EQ(4u, vertices.size());
  EXPECT_NEAR(40.0f / 3, vertices[1].x, 1e-3f);
  EXPECT_NEAR(85 - 10.0f / 3, vertices[1].y, 1e-3f);
  EXPECT_NEAR(20, vertices[2].x, 1e-3f);
  EXPECT_NEAR(85 + 10.0f / 3, vertices[2].y, 1e-3f);
  EXPECT_FLOAT_EQ(2.0f / 34.0f, vertices[1].v);
  // Glyph 3 takes the strip's band from 2/34 to 3/34 of its height.
  EXPECT_FLOAT_EQ(3.0f / 34.0f, vertices[0].v);
  EXPECT_EQ(0xFF00FF00u, vertices[0].color) << "the trail colour, opaque";

  // Inside the render targets the picture fills the whole 800 x 600 target: a cell is 20 / 3 x
  // 80 / 9 pixels and row 1 starts at 80 / 9.
  device.log().Clear();
  // The columns and the cell are set again before the second draw, so it starts from the same
  // grid.
  for (auto& column : grid.ColumnStates()) column = {.length = 0, .delay = 1000, .row = 0};
  grid.At(2, 1) = 3;
  layer->BeginEffectPasses();
  layer->DrawBackground(0);
  vertices = GlyphVertices();
  ASSERT_EQ(4u, vertices.size());
  EXPECT_NEAR(40.0f / 3, vertices[1].x, 1e-3f);
  // 16 × 600 / 1080 = 80/9 pixels per row, so row 1 runs from 80/9 to 160/9.
  EXPECT_NEAR(80.0f / 9, vertices[1].y, 1e-3f);
  EXPECT_NEAR(20, vertices[2].x, 1e-3f);
  EXPECT_NEAR(160.0f / 9, vertices[2].y, 1e-3f);
  layer->EndEffectPasses(false);
}

TEST_F(MatrixOnDevice, LuminanceModeClearsToBlackAndDrawsTheRainAfter) {
  auto made = Green();
  made->backgroundMode.SetValue(1, nullptr);
  made->speed.SetValue(100, nullptr);
  Use(std::move(made));
  ASSERT_FALSE(matrix->Luminance().empty()) << "the picture's luminance";
  base::SRand(4);
  // The log is cleared before each draw, so only the 30th frame's commands remain.
  for (int frame = 0; frame < 30; ++frame) {
    layer->FrameMove(0.03f * static_cast<float>(frame));
    device.log().Clear();
    layer->DrawBackground(0);
  }
  const auto& log = device.log();
  const auto draws = log.DrawPositions();
  ASSERT_FALSE(draws.empty());
  // One clear to black and only blended 28-byte glyph draws: the picture is not drawn in this
  // mode.
  EXPECT_EQ(1u, log.Count<gfx::recording::Cleared>());
  for (const std::size_t at : draws) {
    EXPECT_EQ(28u, log.At<Draw>(at).stride) << "no picture drawn";
    EXPECT_EQ(gfx::StateValue(true), log.RenderStateAt(at, gfx::RenderState::AlphaBlendEnable));
  }
  EXPECT_GT(matrix->EmittedLastFrame(), 0u);
}

TEST_F(MatrixOnDevice, WithoutAGlyphStripThereIsNoRain) {
  auto made = Green();
  made->glyphLink.SetKeyQuietly(LinkKey{u"missing.png", 1});
  Use(std::move(made));
  // Without the glyph picture no grid is made, and drawing falls back to the picture alone.
  EXPECT_EQ(nullptr, matrix->Grid());
  layer->DrawBackground(0);
  EXPECT_EQ(1u, device.log().DrawPositions().size()) << "the picture alone";
}

TEST(MatrixRecord, RoundTrip) {
  const json layer = {{"class", "DS_MatrixCodeLight"},
                      {"cellSize", 12},
                      {"speed", 40},
                      {"sparkleCount", 7},
                      {"flicker", 1},
                      {"backgroundMode", 1},
                      {"spawnMode", 0},
                      {"trailColor", 0x00FF00},
                      {"headColor", 0xFFFFFF},
                      {"transparency", 20}};
  const auto document = scene::CompileScene(json{{"root", {{"slides", {{{"layer", layer}}}}}}}, ".");
  const auto read =
      std::dynamic_pointer_cast<DS_MatrixCodeLight>(ReadDocumentParts(document).root->slides.at(0)->layer);
  ASSERT_NE(nullptr, read);
  EXPECT_EQ(12u, read->cellSize.Value());
  EXPECT_EQ(1, read->backgroundMode.Value());
  EXPECT_EQ(0x00FF00u, read->trailColor.Value());
  // Transparency 20 reads as 0.8, that is 1 - 20/100.
  EXPECT_FLOAT_EQ(0.8f, read->transparency.Derived());
  EXPECT_EQ(40, read->glyphLink.Stamp());
  // Dumping and compiling again must give the same bytes.
  EXPECT_EQ(document, records::DumpAndCompile(document));
}

}  // namespace
