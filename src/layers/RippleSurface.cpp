// The water's grid, wave steps, drops and vertices.
#include "layers/RippleSurface.h"

#include <algorithm>
#include <cmath>

#include "base/CrtRandom.h"

namespace layers {

namespace {

// Even, and within 4..16384.
std::uint32_t EvenSide(double value) {
  if (!(value > 4.0)) return 4;
  if (value >= static_cast<double>(RippleSurface::kLargestSide)) return RippleSurface::kLargestSide;
  return static_cast<std::uint32_t>(value) & ~1u;
}

}  // namespace

const std::array<RippleSurface::Refraction, 256>& RippleSurface::RefractionTable() {
  static const std::array<Refraction, 256> table = [] {
    std::array<Refraction, 256> entries{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      const double ci = i / 256.0;
      const double si = std::sin(std::acos(ci));
      const double st = si / 1.333;
      const double ct = std::cos(std::asin(st));
      const std::uint32_t cube = (255 - i) * (255 - i) * (255 - i);
      entries[i] = {static_cast<float>((si / st) * ct - ci), static_cast<float>(-st / si),
                    (cube & 0xFFFF0000u) << 8};
    }
    return entries;
  }();
  return table;
}

void RippleSurface::Size(float width, float depth, float c, float d) {
  width_ = width > 0 ? width : 1;
  depth_ = depth > 0 ? depth : 1;
  const double h0 = std::trunc(128.0 * static_cast<double>(d));
  nx_ = EvenSide(h0);
  nz_ = EvenSide(std::trunc(h0 * (static_cast<double>(depth_) / width_) * static_cast<double>(c)));
  if (nx_ * nz_ > kMostCells) nx_ = std::max(4u, (kMostCells / nz_) & ~1u);
  cells_.assign(CellCount(), Cell{});
  mean_ = 0;
  vertices_.assign(CellCount(), Vertex{});
  BuildIndices();
}

void RippleSurface::BuildIndices() {
  const std::int64_t nx = nx_;
  const std::int64_t cells = CellCount();
  const std::size_t total = 2 * static_cast<std::size_t>(cells);
  indices_.clear();
  indices_.reserve(total);
  auto write = [&](std::int64_t first, std::int64_t second) {
    for (const std::int64_t index : {first, second}) {
      if (indices_.size() < total)
        indices_.push_back(index >= 0 && index < cells ? static_cast<std::uint16_t>(index) : 0);
    }
  };
  // Inwards ring by ring: along the top, down the right, back along the bottom, up the left.
  std::int64_t n = nx_, m = nz_, x = 0, y = 0;
  while (indices_.size() < total) {
    const std::size_t before = indices_.size();
    for (std::int64_t k = 0; k < n; ++k, ++x) write(x + nx * y, x + nx * (y + 1));
    std::int64_t g = y + 1;
    if (m > 1) {
      for (std::int64_t k = 0; k < m - 1; ++k, ++g) write(g * nx + x - 1, g * nx + x - 2);
    }
    x -= 2;
    std::int64_t r = g - 2;
    if (n > 1) {
      for (std::int64_t k = 0; k < n - 1; ++k, --x) write(x + (g - 1) * nx, x + r * nx);
    }
    if (m > 2) {
      for (std::int64_t k = 0; k < m - 2; ++k, --r) write(r * nx + x + 1, r * nx + x + 2);
    }
    n -= 2;
    m -= 2;
    x += 2;
    y = r + 1;
    if (indices_.size() == before) indices_.resize(total, 0);  // nothing left to wind
  }
}

void RippleSurface::Drop() {
  const std::uint32_t x = static_cast<std::uint32_t>(base::Rand()) % (nx_ - 2) + 1;
  const std::uint32_t y = static_cast<std::uint32_t>(base::Rand()) % (nz_ - 2) + 1;
  const float s = dropDepth;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const float share = dx == 0 && dy == 0 ? 0.25f : (dx == 0 || dy == 0 ? 0.125f : 0.0625f);
      cells_[(y + dy) * nx_ + (x + dx)].velocity -= share * s;
    }
  }
}

void RippleSurface::Step() {
  const std::uint32_t nx = nx_, nz = nz_;
  Cell* cells = cells_.data();
  double sum = 0;
  for (std::uint32_t j = 0; j < nz; ++j) {
    Cell* row = cells + static_cast<std::size_t>(j) * nx;
    if (j == 0 || j == nz - 1) {
      for (std::uint32_t i = 0; i < nx; ++i) row[i] = Cell{};
      continue;
    }
    const Cell* above = row - nx;
    const Cell* below = row + nx;
    row[0] = Cell{};
    float rowSum = 0;
    for (std::uint32_t i = 1; i + 1 < nx; ++i) {
      const float side = above[i].height + below[i].height + row[i - 1].height + row[i + 1].height;
      const float diagonal =
          above[i - 1].height + above[i + 1].height + below[i - 1].height + below[i + 1].height;
      const float t = side / 6.0f + diagonal / 12.0f;
      Cell& cell = row[i];
      cell.velocity = (t - cell.height) * 0.25f + cell.velocity * damping;
      rowSum += cell.velocity + cell.height;
    }
    row[nx - 1] = Cell{};
    sum += rowSum;
  }
  mean_ = static_cast<float>(sum / static_cast<double>(CellCount()));
  const float factor = stepFactor, mean = mean_;
  for (Cell& cell : cells_) cell.height += cell.velocity * factor - mean;
}

void RippleSurface::BuildVertices(const base::Vector3& eye) {
  const std::uint32_t nx = nx_, nz = nz_;
  const auto& table = RefractionTable();
  const float dx = width_ / static_cast<float>(nx - 1);
  const float dz = depth_ / static_cast<float>(nz - 1);
  const float shrink = 1.0f - 0.05f * refraction;
  const float invWidth = 1.0f / width_, invDepth = 1.0f / depth_;
  const Cell* cells = cells_.data();
  vertices_.resize(CellCount());
  Vertex* out = vertices_.data();
  for (std::uint32_t j = 0; j < nz; ++j) {
    const Cell* above = cells + static_cast<std::size_t>(j == 0 ? nz - 1 : j - 1) * nx;
    const Cell* row = cells + static_cast<std::size_t>(j) * nx;
    const Cell* below = cells + static_cast<std::size_t>(j + 1 == nz ? 0 : j + 1) * nx;
    const float z = -depth_ / 2 + static_cast<float>(j) * dz;
    for (std::uint32_t i = 0; i < nx; ++i) {
      const std::uint32_t left = i == 0 ? nx - 1 : i - 1;
      const std::uint32_t right = i + 1 == nx ? 0 : i + 1;
      const float gx = (above[left].height + row[left].height + below[left].height) -
                       (above[right].height + row[right].height + below[right].height);
      const float gz = (above[left].height + above[i].height + above[right].height) -
                       (below[left].height + below[i].height + below[right].height);
      const base::Vector3 p{-width_ / 2 + static_cast<float>(i) * dx, row[i].height, z};
      const float normalScale = 1.0f / std::sqrt(gx * gx + 1.0f + gz * gz);
      const base::Vector3 n{gx * normalScale, normalScale, gz * normalScale};
      const base::Vector3 v = base::Normalize(eye - p);
      // A wave steep enough to face away from the eye refracts as the flattest one does.
      const long k = std::lround(255.0f * base::Dot(n, v));
      const Refraction& entry = table[static_cast<std::size_t>(std::clamp(k, 0L, 255L))];
      const base::Vector3 r = entry.b * (entry.a * n + v);
      const base::Vector3 q{p.x, p.y - 20.0f, p.z};
      const float l = 2.0f * base::Dot(r, q);
      // Follow the ray to a sphere of radius 35 around (0, 20, 0); far corners of a very wide
      // picture miss it, and go as far as where it comes closest.
      const float root = std::max(0.0f, l * l - 4.0f * (base::Dot(q, q) - 1225.0f));
      const float s = (std::sqrt(root) - l) / 2.0f * refraction;
      *out++ = {p.x,
                p.y,
                p.z,
                n.x,
                n.y,
                n.z,
                entry.color,
                shrink * (q.x + s * r.x) * invWidth + 0.5f,
                shrink * (q.z + s * r.z) * invDepth + 0.5f};
    }
  }
}

void RippleSurface::FrameMove(const base::Vector3& eye) {
  for (int i = 0; i < 4; ++i) Step();
  BuildVertices(eye);
}

}  // namespace layers
