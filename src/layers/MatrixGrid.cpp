// The falling code's drops, flicker and sparkles.
#include "layers/MatrixGrid.h"

#include <algorithm>

#include "base/CrtRandom.h"

namespace layers {

namespace {

// Every random draw in this file goes through here.
std::uint32_t Rand() {
  return static_cast<std::uint32_t>(base::Rand());
}

}  // namespace

// Speed 20 gives 25, speed 64 gives 5, and 90 or more starts a drop every frame.
std::uint32_t SpawnDivisor(std::uint32_t s) {
  if (s < 10) return 85;
  if (s < 15) return 60;
  if (s < 20) return 45;
  if (s < 25) return 25;
  if (s < 30) return 20;
  if (s < 35) return 15;
  if (s < 45) return 10;
  if (s < 50) return 8;
  if (s < 55) return 7;
  if (s <= 64) return 5;
  if (s < 80) return 3;
  if (s < 90) return 2;
  return 1;
}

MatrixGrid::MatrixGrid(const RainSettings& settings, std::uint32_t width, std::uint32_t height)
    : settings_(settings) {
  // A cell size of 0 would divide by zero below, and speed stays within the divisor table's range.
  settings_.cellSize = std::max(1u, settings_.cellSize);
  settings_.speed = std::clamp(settings_.speed, 1u, 100u);
  settings_.glyphCount = std::min(settings_.glyphCount, kMostGlyphs);
  // Mode 0 always enters at the top, mode 1 always at a random upper row, and mode 2 or more
  // tosses a coin for each drop.
  randomRow_ = settings_.spawnMode >= 1;
  randomChoice_ = settings_.spawnMode >= 2;
  // Without glyphs there is nothing to rain.
  if (settings_.glyphCount == 0) return;
  // The extra column and row cover a partial cell: 640 / 16 + 1 = 41.
  columns_ = width / settings_.cellSize + 1;
  rows_ = height / settings_.cellSize + 1;
  // Cell bits: glyph 0..7 (0 empty), state 8..15 as a signed byte, changed 16, sparkle 17.
  cells_.assign(static_cast<std::size_t>(columns_) * rows_, 0);
  columnStates_.assign(columns_, Column{});
  ChooseSparkles();
}

void MatrixGrid::ChooseSparkles() {
  for (std::uint32_t& cell : cells_) cell &= ~kSparkle;
  if (cells_.empty() || settings_.sparkleCount <= 1) return;
  // More sparkles than cells would only pick the same cells again, for a very long time.
  const std::size_t count = std::min<std::size_t>(settings_.sparkleCount - 1, cells_.size());
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t column = Rand() % columns_;
    const std::uint32_t row = Rand() % rows_;
    At(column, row) |= kSparkle;
  }
}

void MatrixGrid::Write(std::uint32_t column, int row, std::uint32_t glyph) {
  // A drop that has passed the bottom writes nothing.
  if (row >= static_cast<int>(rows_)) return;
  if (row < 0) {
    // The column scrolls down one row; a glyph whose upper neighbour is empty starts to fade.
    for (std::uint32_t r = rows_ - 1; r > 0; --r) {
      std::uint32_t& cell = At(column, r);
      const std::uint32_t upper = At(column, r - 1);
      if (Glyph(cell) != 0 && Glyph(upper) == 0) {
        cell = WithState(cell, -1);
      } else {
        cell = (cell & kSparkle) | (upper & 0xFFFFu);
      }
      cell |= kChanged;
    }
  }
  // A scrolling write lands in row 0, just emptied by the shift.
  std::uint32_t& cell = At(column, static_cast<std::uint32_t>(std::max(row, 0)));
  cell = (cell & ~kGlyphMask) | glyph | kChanged;
  // A placed glyph starts with state 1 or 2, which Settle counts down; a scrolled-in one rests at
  // 0.
  if (glyph != 0) cell = WithState(cell, row < 0 ? 0 : static_cast<int>(Rand() % 2 + 1));
}

void MatrixGrid::MoveColumns(bool batchFull) {
  for (std::uint32_t i = 0; i < columns_; ++i) {
    Column& column = columnStates_[i];
    if (column.delay > 0) {
      --column.delay;
    } else {
      if (column.length <= 0) {
        // A drop without glyphs left writes 0, erasing.
        Write(i, column.row, 0);
      } else {
        Write(i, column.row, batchFull ? 0 : Rand() % settings_.glyphCount + 1);
        --column.length;
      }
      // A negative row never advances, so that drop keeps scrolling the column each frame.
      if (column.row >= 0) ++column.row;
    }
    // Each frame one column in ten, waiting or moving, gets a new pause of 0 to 8 frames.
    if (Rand() % 10 == 0) column.delay = static_cast<int>(Rand() % 5 + Rand() % 5);
  }
}

void MatrixGrid::Spawn() {
  if (cells_.empty()) return;
  if (settings_.flicker != 0 && columns_ / 2 > 0) {
    // k tries at random cells, not a search for k that qualify: a grid without resting glyphs
    // would never end one.
    const int tries = static_cast<int>((Rand() % (columns_ / 2 * 10)) / 10) - 1;
    for (int k = 0; k < tries; ++k) {
      const std::uint32_t column = Rand() % columns_;
      const std::uint32_t row = Rand() % rows_;
      std::uint32_t& cell = At(column, row);
      // Only resting glyphs flicker: they take a state 0..19 that Settle then counts down.
      if (Glyph(cell) != 0 && State(cell) == 0)
        cell = WithState(cell, static_cast<int>(Rand() % 20)) | kChanged;
    }
  }
  const std::uint32_t divisor = SpawnDivisor(settings_.speed);
  for (Column& column : columnStates_) {
    // A drop still writing glyphs is never replaced; an erasing one can be replaced at any frame.
    if (column.length > 0 || Rand() % divisor != 0) continue;
    // Between 3 and rows + 2 glyphs.
    column.length = static_cast<int>(Rand() % rows_ + 3);
    column.delay = static_cast<int>(Rand() % 5 + Rand() % 5);
    if (Rand() % 4 != 0) column.length = 0;  // three drops in four erase
    bool randomRow = randomRow_ && rows_ / 2 > 0;
    if (randomRow && randomChoice_) randomRow = (Rand() & 1) == 1;
    // A random row lies in the upper half.
    column.row = randomRow ? static_cast<int>(Rand() % (rows_ / 2)) : -1;
  }
  if (Rand() % 500 == 0) ChooseSparkles();
}

void MatrixGrid::Settle(std::uint32_t column, std::uint32_t row) {
  std::uint32_t& cell = At(column, row);
  // Unchanged cells are skipped; a cell whose state still moves is marked again so it is emitted
  // next frame too.
  if ((cell & kChanged) == 0) return;
  cell &= ~kChanged;
  const int state = State(cell);
  if (state > 0) {
    cell = WithState(cell, state - 1) | kChanged;
  } else if (state < 0) {
    cell = WithState(cell, state + 1) | kChanged;
    // A fade ends at -1: the cell returns to state 0 and loses its glyph.
    if (state == -1) cell &= ~kGlyphMask;
  }
  if ((cell & kSparkle) != 0 && Glyph(cell) != 0) {
    // Being marked changed again, a sparkle cell takes a new glyph every frame it is settled.
    cell = (cell & ~kGlyphMask) | (Rand() % settings_.glyphCount) | kChanged;
  }
}

}  // namespace layers
