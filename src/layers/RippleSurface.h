// The water of the water-ring layer: a height field on a grid of nx x nz cells, stepped as a
// damped wave, with drops that push it down, and the vertices that show it as a lit mesh whose
// texture coordinates follow the view ray refracted at each vertex. Portable: the layer puts the
// index list and the vertices into its device buffers.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/Vector.h"

namespace layers {

class RippleSurface {
 public:
  // 36 bytes: position, normal, colour (ARGB), texture coordinate.
  struct Vertex {
    float x, y, z;
    float nx, ny, nz;
    std::uint32_t color;
    float u, v;
  };
  static_assert(sizeof(Vertex) == 36);
  struct Refraction {
    float a = 0, b = 0;
    std::uint32_t color = 0;
  };
  static constexpr std::uint32_t kLargestSide = 16384;
  static constexpr std::uint32_t kMostCells = 65536;

  // The refraction of a ray leaving the water (index 1.333) for each of 256 cosines i / 256.
  static const std::array<Refraction, 256>& RefractionTable();

  // Sizes the grid for a surface of width x depth with the grid factors c (depth) and d
  // (resolution): 128 d columns and as many rows as the depth takes at that spacing times c, both
  // even and 4 to 16384, the columns reduced until there are at most 65536 cells. All water is
  // still afterwards.
  void Size(float width, float depth, float c, float d);

  // Pushes the water down around a random inner cell.
  void Drop();
  // Four steps of the wave, then the vertices for an eye at `eye`.
  void FrameMove(const base::Vector3& eye);
  // One step of the wave.
  void Step();
  // The vertices of the current heights (into Vertices()).
  void BuildVertices(const base::Vector3& eye);

  std::uint32_t Columns() const { return nx_; }
  std::uint32_t Rows() const { return nz_; }
  std::uint32_t CellCount() const { return nx_ * nz_; }
  float Width() const { return width_; }
  float Depth() const { return depth_; }
  // One triangle strip over all cells: 2 x cells indices, drawn as 2 x cells - 2 triangles.
  const std::vector<std::uint16_t>& Indices() const { return indices_; }
  const std::vector<Vertex>& Vertices() const { return vertices_; }
  // Per cell (row * columns + column): the height and how fast it changes.
  std::vector<float>& Heights() { return heights_; }
  std::vector<float>& Velocities() { return velocities_; }
  float Mean() const { return mean_; }

  float stepFactor = 1.0f;
  float dropDepth = 0.5f;
  float damping = 0.99f;
  float refraction = 0.2f;

 private:
  void BuildIndices();

  float width_ = 1, depth_ = 1;
  std::uint32_t nx_ = 4, nz_ = 4;
  float mean_ = 0;
  // Kept apart rather than in pairs, so that the wave's loops run over plain rows of floats.
  std::vector<float> heights_ = std::vector<float>(16);
  std::vector<float> velocities_ = std::vector<float>(16);
  std::vector<std::uint16_t> indices_;
  std::vector<Vertex> vertices_;
  // One row's intermediate values, kept between frames so that no frame allocates.
  struct RowScratch {
    std::vector<float> gx, gz, nx, ny, nz, vx, vy, vz, a, b, u, v;
    std::vector<std::int32_t> entry;
    void Resize(std::size_t size);
  } row_;
};

}  // namespace layers
