// Cost of the matrix work that runs per object and per particle each frame.
#include <benchmark/benchmark.h>

#include "base/Matrix.h"

namespace {

void BM_WorldMatrixPerParticle(benchmark::State& state) {
  float angle = 0;
  for (auto _ : state) {
    const base::Matrix world = base::MatrixScaling(1.5f, 1.5f, 1) * base::MatrixRotationZ(angle) *
                               base::MatrixTranslation(320, 240, 0);
    benchmark::DoNotOptimize(base::TransformCoord({16, 16, 0}, world));
    angle += 0.01f;
  }
}
BENCHMARK(BM_WorldMatrixPerParticle);

void BM_Inverse(benchmark::State& state) {
  const base::Matrix view = base::MatrixLookAtLH({0, 0, -5}, {0, 0, 0}, {0, 1, 0});
  for (auto _ : state) benchmark::DoNotOptimize(base::MatrixInverse(view));
}
BENCHMARK(BM_Inverse);

}  // namespace
