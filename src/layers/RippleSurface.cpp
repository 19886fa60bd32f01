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
  heights_.assign(CellCount(), 0.0f);
  velocities_.assign(CellCount(), 0.0f);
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
      velocities_[(y + dy) * nx_ + (x + dx)] -= share * s;
    }
  }
}

void RippleSurface::Step() {
  const std::uint32_t nx = nx_, nz = nz_;
  float* heights = heights_.data();
  float* velocities = velocities_.data();
  const float damping = this->damping;
  // The border rows and columns are still, each zeroed just before or after the cells beside it
  // read it, in row order.
  std::fill_n(heights, nx, 0.0f);
  std::fill_n(velocities, nx, 0.0f);
  for (std::uint32_t j = 1; j + 1 < nz; ++j) {
    // Two separate arrays: writing velocities never changes a height the loop reads.
    float* __restrict h = heights + static_cast<std::size_t>(j) * nx;
    float* __restrict v = velocities + static_cast<std::size_t>(j) * nx;
    const float* __restrict above = h - nx;
    const float* __restrict below = h + nx;
    h[0] = v[0] = 0.0f;
    for (std::uint32_t i = 1; i + 1 < nx; ++i) {
      const float side = above[i] + below[i] + h[i - 1] + h[i + 1];
      const float diagonal = above[i - 1] + above[i + 1] + below[i - 1] + below[i + 1];
      const float t = side / 6.0f + diagonal / 12.0f;
      v[i] = (t - h[i]) * 0.25f + v[i] * damping;
    }
    h[nx - 1] = v[nx - 1] = 0.0f;
  }
  std::fill_n(heights + static_cast<std::size_t>(nz - 1) * nx, nx, 0.0f);
  std::fill_n(velocities + static_cast<std::size_t>(nz - 1) * nx, nx, 0.0f);

  // The sum of velocity + height in eight running parts, which the compiler can keep in one
  // vector register.
  const std::size_t cells = CellCount();
  float parts[8] = {};
  std::size_t c = 0;
  for (; c + 8 <= cells; c += 8) {
    for (std::size_t k = 0; k < 8; ++k) parts[k] += velocities[c + k] + heights[c + k];
  }
  double sum = 0;
  for (; c < cells; ++c) sum += velocities[c] + heights[c];
  for (const float part : parts) sum += part;
  mean_ = static_cast<float>(sum / static_cast<double>(cells));
  const float factor = stepFactor, mean = mean_;
  // Ripples that died away leave 0, not ever tinier numbers, which the processor handles
  // many times slower.
  constexpr float kStill = 1e-20f;
  for (std::size_t k = 0; k < cells; ++k) {
    const float height = heights[k] + velocities[k] * factor - mean;
    heights[k] = std::abs(height) < kStill ? 0.0f : height;
    velocities[k] = std::abs(velocities[k]) < kStill ? 0.0f : velocities[k];
  }
}

void RippleSurface::RowScratch::Resize(std::size_t size) {
  for (std::vector<float>* values : {&gx, &gz, &nx, &ny, &nz, &vx, &vy, &vz, &a, &b, &u, &v})
    values->resize(size);
  entry.resize(size);
}

void RippleSurface::BuildVertices(const base::Vector3& eye) {
  const std::uint32_t nx = nx_, nz = nz_;
  const auto& table = RefractionTable();
  const float dx = width_ / static_cast<float>(nx - 1);
  const float dz = depth_ / static_cast<float>(nz - 1);
  const float x0 = -width_ / 2;
  const float eyeX = eye.x, eyeY = eye.y, eyeZ = eye.z;
  const float shrink = 1.0f - 0.05f * refraction;
  const float strength = refraction;
  const float invWidth = 1.0f / width_, invDepth = 1.0f / depth_;
  const float* heights = heights_.data();
  vertices_.resize(CellCount());
  row_.Resize(nx);
  const int columns = static_cast<int>(nx);
  // Each row in passes over plain arrays, so that the arithmetic runs several vertices at once;
  // only the table look-up and the interleaved vertices go one by one.
  float* __restrict gx = row_.gx.data();
  float* __restrict gz = row_.gz.data();
  float* __restrict nxs = row_.nx.data();
  float* __restrict nys = row_.ny.data();
  float* __restrict nzs = row_.nz.data();
  float* __restrict vx = row_.vx.data();
  float* __restrict vy = row_.vy.data();
  float* __restrict vz = row_.vz.data();
  float* __restrict as = row_.a.data();
  float* __restrict bs = row_.b.data();
  float* __restrict us = row_.u.data();
  float* __restrict ws = row_.v.data();
  std::int32_t* __restrict entries = row_.entry.data();
  for (std::uint32_t j = 0; j < nz; ++j) {
    const float* above = heights + static_cast<std::size_t>(j == 0 ? nz - 1 : j - 1) * nx;
    const float* row = heights + static_cast<std::size_t>(j) * nx;
    const float* below = heights + static_cast<std::size_t>(j + 1 == nz ? 0 : j + 1) * nx;
    const float z = -depth_ / 2 + static_cast<float>(j) * dz;

    // Slopes from the three heights on each side, neighbours wrapping around the grid.
    auto slopes = [gx, gz, above, row, below](std::uint32_t i, std::uint32_t left, std::uint32_t right) {
      gx[i] = (above[left] + row[left] + below[left]) - (above[right] + row[right] + below[right]);
      gz[i] = (above[left] + above[i] + above[right]) - (below[left] + below[i] + below[right]);
    };
    slopes(0, nx - 1, 1);
    for (std::uint32_t i = 1; i + 1 < nx; ++i) {
      gx[i] = (above[i - 1] + row[i - 1] + below[i - 1]) - (above[i + 1] + row[i + 1] + below[i + 1]);
      gz[i] = (above[i - 1] + above[i] + above[i + 1]) - (below[i - 1] + below[i] + below[i + 1]);
    }
    slopes(nx - 1, nx - 2, 0);

    // Normal, direction to the eye, and the table entry of their cosine (rounded; a wave steep
    // enough to face away from the eye refracts as the flattest one does).
    for (int i = 0; i < columns; ++i) {
      const float scale = 1.0f / std::sqrt(gx[i] * gx[i] + 1.0f + gz[i] * gz[i]);
      nxs[i] = gx[i] * scale;
      nys[i] = scale;
      nzs[i] = gz[i] * scale;
      const float ex = eyeX - (x0 + static_cast<float>(i) * dx), ey = eyeY - row[i], ez = eyeZ - z;
      const float inverse = 1.0f / std::sqrt(ex * ex + ey * ey + ez * ez);
      vx[i] = ex * inverse;
      vy[i] = ey * inverse;
      vz[i] = ez * inverse;
      const float cosine = 255.0f * (nxs[i] * vx[i] + nys[i] * vy[i] + nzs[i] * vz[i]);
      entries[i] = static_cast<std::int32_t>(std::min(std::max(cosine, 0.0f), 255.0f) + 0.5f);
    }
    for (int i = 0; i < columns; ++i) {
      as[i] = table[entries[i]].a;
      bs[i] = table[entries[i]].b;
    }

    // The refracted ray followed to a sphere of radius 35 around (0, 20, 0); far corners of a
    // very wide picture miss it and go as far as where it comes closest.
    for (int i = 0; i < columns; ++i) {
      const float rx = bs[i] * (as[i] * nxs[i] + vx[i]);
      const float ry = bs[i] * (as[i] * nys[i] + vy[i]);
      const float rz = bs[i] * (as[i] * nzs[i] + vz[i]);
      const float qx = x0 + static_cast<float>(i) * dx, qy = row[i] - 20.0f, qz = z;
      const float l = 2.0f * (rx * qx + ry * qy + rz * qz);
      const float square = l * l - 4.0f * (qx * qx + qy * qy + qz * qz - 1225.0f);
      const float root = square > 0.0f ? square : 0.0f;
      const float s = (std::sqrt(root) - l) / 2.0f * strength;
      us[i] = shrink * (qx + s * rx) * invWidth + 0.5f;
      ws[i] = shrink * (qz + s * rz) * invDepth + 0.5f;
    }

    Vertex* out = vertices_.data() + static_cast<std::size_t>(j) * nx;
    for (std::uint32_t i = 0; i < nx; ++i) {
      out[i] = {x0 + static_cast<float>(static_cast<int>(i)) * dx,
                row[i],
                z,
                nxs[i],
                nys[i],
                nzs[i],
                table[entries[i]].color,
                us[i],
                ws[i]};
    }
  }
}

void RippleSurface::FrameMove(const base::Vector3& eye) {
  for (int i = 0; i < 4; ++i) Step();
  BuildVertices(eye);
}

}  // namespace layers
