// The falling code's rain: a grid of cells over the picture, each holding a glyph number and a
// state, with one drop per column that writes glyphs or erases them as it moves down. Glyphs
// fade, some flicker, and "sparkle" cells change their glyph every frame. Portable; the matrix
// layer turns the cells into quads.
#pragma once

#include <cstdint>
#include <vector>

namespace layers {

struct RainSettings {
  std::uint32_t cellSize = 16;  // picture pixels, at least 1
  std::uint32_t speed = 20;     // 1..100
  std::uint32_t sparkleCount = 10;
  int flicker = 0;
  int spawnMode = 0;
  std::uint32_t glyphCount = 1;  // n, at most 255; 0: no glyphs, no rain
};

// The spawn divisor for a speed: each idle column starts a drop one frame in d.
std::uint32_t SpawnDivisor(std::uint32_t speed);

class MatrixGrid {
 public:
  static constexpr std::uint32_t kGlyphMask = 0xFFu;
  static constexpr std::uint32_t kChanged = 1u << 16;
  static constexpr std::uint32_t kSparkle = 1u << 17;
  static constexpr std::uint32_t kMostGlyphs = 255;

  struct Column {
    int length = 0;  // glyphs still to write; at most 0: the drop erases
    int delay = 0;   // frames to wait
    int row = 0;     // where it writes next; negative: it enters at the top by scrolling
  };

  // A grid of W / c + 1 columns and H / c + 1 rows, all empty; none without glyphs.
  MatrixGrid(const RainSettings& settings, std::uint32_t width, std::uint32_t height);

  std::uint32_t Columns() const { return columns_; }
  std::uint32_t Rows() const { return rows_; }
  std::uint32_t CellSize() const { return settings_.cellSize; }
  std::uint32_t GlyphCount() const { return settings_.glyphCount; }
  std::uint32_t& At(std::uint32_t column, std::uint32_t row) { return cells_[row * columns_ + column]; }
  std::uint32_t At(std::uint32_t column, std::uint32_t row) const { return cells_[row * columns_ + column]; }
  static int State(std::uint32_t cell) { return static_cast<std::int8_t>((cell >> 8) & 0xFFu); }
  static std::uint32_t Glyph(std::uint32_t cell) { return cell & kGlyphMask; }
  std::vector<Column>& ColumnStates() { return columnStates_; }

  // Writes glyph g into the column at row r (see the layer's description of the rain).
  void Write(std::uint32_t column, int row, std::uint32_t glyph);
  // The first step of a frame: every column's drop moves. `batchFull`: the last frame emitted as
  // many glyphs as the batch holds, so drops only erase.
  void MoveColumns(bool batchFull);
  // The second step: flicker, new drops, now and then new sparkle cells.
  void Spawn();
  // Clears every sparkle bit and marks (sparkle count - 1) random cells, at most all of them.
  void ChooseSparkles();
  // After a cell was emitted: a changed cell's state moves towards 0, a sparkle cell changes its
  // glyph.
  void Settle(std::uint32_t column, std::uint32_t row);

 private:
  static std::uint32_t WithState(std::uint32_t cell, int state) {
    return (cell & ~0xFF00u) | (static_cast<std::uint32_t>(static_cast<std::uint8_t>(state)) << 8);
  }

  RainSettings settings_;
  std::uint32_t columns_ = 0, rows_ = 0;
  std::vector<std::uint32_t> cells_;
  std::vector<Column> columnStates_;
  bool randomRow_ = false, randomChoice_ = false;
};

}  // namespace layers
