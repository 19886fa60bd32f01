// Cost of one frame move of the water-ring layer's water (four wave steps and the vertices)
// against one plain pass that sums each cell's eight neighbours over the same grid. The water
// should stay within 40 of those passes: on the default grid of a 16:9 picture (128 x 72) and on
// 65 536 cells (256 x 256).
#include <benchmark/benchmark.h>

#include <vector>

#include "base/CrtRandom.h"
#include "layers/RippleSurface.h"

namespace {

struct Grid {
  float width, depth, resolution;
};
// The default 16:9 surface, and a square one at resolution factor 2.
constexpr Grid kGrids[] = {{30.0f * 16.0f / 9.0f, 30.0f, 1.0f}, {30.0f, 30.0f, 2.0f}};

layers::RippleSurface Rippled(const Grid& grid) {
  layers::RippleSurface surface;
  surface.Size(grid.width, grid.depth, 1.0f, grid.resolution);
  base::SRand(7);
  for (int i = 0; i < 20; ++i) {
    surface.Drop();
    surface.FrameMove({0.0f, 120.0f, 0.0f});
  }
  return surface;
}

void BM_WaterFrameMove(benchmark::State& state) {
  layers::RippleSurface surface = Rippled(kGrids[state.range(0)]);
  std::uint32_t frame = 0;
  for (auto _ : state) {
    // A drop every 64 frames, about as often as the default rate (one per 2 s at 30 ms frames).
    if (++frame % 64 == 0) surface.Drop();
    surface.FrameMove({0.0f, 120.0f, 0.0f});
    benchmark::DoNotOptimize(surface.Vertices().data());
    benchmark::ClobberMemory();
  }
  state.counters["cells"] = surface.CellCount();
}
BENCHMARK(BM_WaterFrameMove)->Arg(0)->Arg(1);

void BM_NeighbourSumPass(benchmark::State& state) {
  layers::RippleSurface surface = Rippled(kGrids[state.range(0)]);
  const std::uint32_t nx = surface.Columns(), nz = surface.Rows();
  const std::vector<float>& cells = surface.Heights();
  std::vector<float> sums(cells.size());
  for (auto _ : state) {
    for (std::uint32_t j = 1; j + 1 < nz; ++j) {
      for (std::uint32_t i = 1; i + 1 < nx; ++i) {
        const std::size_t c = static_cast<std::size_t>(j) * nx + i;
        sums[c] = cells[c - nx - 1] + cells[c - nx] + cells[c - nx + 1] + cells[c - 1] + cells[c + 1] +
                  cells[c + nx - 1] + cells[c + nx] + cells[c + nx + 1];
      }
    }
    benchmark::DoNotOptimize(sums.data());
    benchmark::ClobberMemory();
  }
  state.counters["cells"] = surface.CellCount();
}
BENCHMARK(BM_NeighbourSumPass)->Arg(0)->Arg(1);

// Where a frame's time goes: one wave step, and the vertices alone.
void BM_WaterStepOnly(benchmark::State& state) {
  layers::RippleSurface surface = Rippled(kGrids[state.range(0)]);
  for (auto _ : state) {
    surface.Step();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WaterStepOnly)->Arg(0);
void BM_WaterVerticesOnly(benchmark::State& state) {
  layers::RippleSurface surface = Rippled(kGrids[state.range(0)]);
  for (auto _ : state) {
    surface.BuildVertices({0.0f, 120.0f, 0.0f});
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WaterVerticesOnly)->Arg(0);

}  // namespace
