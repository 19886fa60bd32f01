// The lightning's per-frame rebuild of its three sprite blocks for a tree of about 4,000
// sprites, against a plain copy of the same vertex bytes (the target is at most 6 copies'
// time). The tree is drawn once; a frame only colours and writes its sprites.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "gfx/recording/RecordingDevice.h"
#include "render/DS_LightningGN.h"
#include "render/DS_ParticlesObj.h"
#include "resources/RenderDevice.h"

namespace {

// Main bolt of 512 points with six branches of 256 points: 4,110 sprites in the three blocks.
DS_LightningGN Tree() {
  DS_LightningGN lightning;
  lightning.startPoint.SetValue({100, 50, 0}, nullptr);
  lightning.endPoint.SetValue({900, 700, 0}, nullptr);
  lightning.detail.SetValue(8, nullptr);
  lightning.roughness.SetValue(60, nullptr);
  lightning.branches1.SetValue(6, nullptr);
  lightning.branchLength.SetValue(60, nullptr);
  lightning.branchAngle.SetValue(30, nullptr);
  lightning.taper.SetValue(50, nullptr);
  lightning.coreWidth.SetValue(6, nullptr);
  lightning.glowWidth.SetValue(30, nullptr);
  lightning.growTime.SetValue(200, nullptr);
  lightning.holdTime.SetValue(1000, nullptr);
  lightning.fadeTime.SetValue(500, nullptr);
  lightning.flicker.SetValue(40, nullptr);
  lightning.seed.SetValue(7, nullptr);
  return lightning;
}

std::uint32_t TotalSprites(const DS_ParticlesObj& object) {
  return object.SpriteCount(0) + object.SpriteCount(1) + object.SpriteCount(2);
}

void BM_LightningFrame(benchmark::State& state) {
  gfx::recording::RecordingDevice device(1024, 768);
  resources::SetRenderDevice(&device);
  {
    DS_LightningGN constructor = Tree();
    auto object = std::dynamic_pointer_cast<DS_ParticlesObj>(constructor.CreateObject());
    auto& lightning = dynamic_cast<DS_LightningGN&>(*object->constructor);
    // In the grow phase, where the brightness varies along the bolt.
    lightning.FrameMove(0.0f, *object);
    lightning.SetClock(100);
    for (auto _ : state) {
      lightning.RebuildGeometry(*object);
      benchmark::ClobberMemory();
    }
    state.counters["sprites"] = TotalSprites(*object);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * TotalSprites(*object));
  }
  resources::SetRenderDevice(nullptr);
}
BENCHMARK(BM_LightningFrame);

// The same number of sprite vertices copied from one buffer to another.
void BM_LightningFrameMemcpy(benchmark::State& state) {
  gfx::recording::RecordingDevice device(1024, 768);
  resources::SetRenderDevice(&device);
  std::size_t sprites = 0;
  {
    DS_LightningGN constructor = Tree();
    auto object = std::dynamic_pointer_cast<DS_ParticlesObj>(constructor.CreateObject());
    dynamic_cast<DS_LightningGN&>(*object->constructor).FrameMove(0.0f, *object);
    sprites = TotalSprites(*object);
  }
  resources::SetRenderDevice(nullptr);
  const std::size_t bytes = sprites * 4 * sizeof(DX_V::PCT);
  std::vector<std::byte> from(bytes, std::byte{1});
  std::vector<std::byte> to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.counters["sprites"] = static_cast<double>(sprites);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * sprites));
}
BENCHMARK(BM_LightningFrameMemcpy);

}  // namespace
