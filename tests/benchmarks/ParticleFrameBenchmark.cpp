// One frame of a sprite particle system with 10,000 particles (the clock, every particle's
// update and the vertex build into the recording device's memory), against a memcpy of the
// same 960,000 bytes of vertices. Counters, in thread CPU time: ns per particle and the ratio
// to the memcpy; and the particles an edge holds at the end.
#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "gfx/recording/RecordingDevice.h"
#include "objects/DS_FishConstructor.h"
#include "objects/DS_FlowConstructor.h"
#include "render/DS_SpriteArrayObj.h"
#include "resources/RenderContext.h"
#include "resources/RenderDevice.h"

namespace {

constexpr std::uint32_t kParticles = 10000;
constexpr std::size_t kVertexBytes = std::size_t{kParticles} * 4 * 24;

// Thread CPU time in nanoseconds: on a shared machine wall time also counts other processes.
double CpuNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// The memcpy of one frame's vertices, the mean of many runs, in CPU nanoseconds.
double MemcpyNanoseconds() {
  std::vector<unsigned char> from(kVertexBytes, 1), to(kVertexBytes);
  constexpr int kRuns = 500;
  const double start = CpuNanoseconds();
  for (int run = 0; run < kRuns; ++run) {
    from[static_cast<std::size_t>(run)] = static_cast<unsigned char>(run);
    std::memcpy(to.data(), from.data(), kVertexBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  return (CpuNanoseconds() - start) / kRuns;
}

class Scene {
 public:
  Scene() {
    resources::SetRenderDevice(&device_);
    resources::TheRenderContext().pictureWidth = 1920;
    resources::TheRenderContext().pictureHeight = 1080;
  }
  ~Scene() { resources::SetRenderDevice(nullptr); }

 private:
  gfx::recording::RecordingDevice device_;
};

void Configure(DS_BaseSpriteProp& sprites) {
  sprites.spriteSize.SetValueQuietly(24);
  sprites.particleCount.SetValueQuietly(kParticles);
  sprites.pulseSpeed = 0.5f;
  sprites.frameCount = 4;
  sprites.frameRate = 8;
  sprites.animateFrames = true;
}

void RunFrames(benchmark::State& state, DS_ParticleSystemCtrl& sprites) {
  const auto object = sprites.CreateObject();
  float seconds = 0;
  const double start = CpuNanoseconds();
  for (auto _ : state) {
    seconds += 0.03f;
    object->FrameMove(seconds);
    benchmark::ClobberMemory();
  }
  const double frame = (CpuNanoseconds() - start) / static_cast<double>(state.iterations());
  state.counters["ns_per_particle"] = frame / kParticles;
  state.counters["x_memcpy"] = frame / MemcpyNanoseconds();
  // How much of the frame the edges are: particles an edge holds after the last frame.
  int atEdge = 0;
  for (const SpriteParticle& particle : std::static_pointer_cast<DS_SpriteArrayObj>(object)->Particles())
    atEdge += particle.edge != -1;
  state.counters["at_edge"] = atEdge;
}

void BM_FlowFrame(benchmark::State& state) {
  Scene scene;
  DS_FlowConstructor flow;
  Configure(flow);
  flow.flowSpeed = 120;
  flow.direction.SetValueQuietly(300);
  flow.driftAmplitude.SetValue(6, nullptr);
  flow.driftRate.SetValue(4, nullptr);
  flow.orientation.SetValueQuietly(2);
  for (std::size_t i = 0; i < flow.bounds.size(); ++i) flow.bounds[i].mode.SetValueQuietly(i % 3);
  flow.bounds[0].fadeOutTime.SetValueQuietly(500);
  flow.bounds[0].fadeInTime.SetValueQuietly(500);
  flow.bounds[0].pauseMax.SetValueQuietly(300);
  RunFrames(state, flow);
}
BENCHMARK(BM_FlowFrame)->Unit(benchmark::kMicrosecond);

void BM_FishFrame(benchmark::State& state) {
  Scene scene;
  DS_FishConstructor fish;
  Configure(fish);
  RunFrames(state, fish);
}
BENCHMARK(BM_FishFrame)->Unit(benchmark::kMicrosecond);

// The two halves of a flow frame apart: the particles' motion, and the vertex build.
void BM_FlowUpdatesOnly(benchmark::State& state) {
  Scene scene;
  DS_FlowConstructor flow;
  Configure(flow);
  flow.flowSpeed = 120;
  flow.driftAmplitude.SetValue(6, nullptr);
  flow.driftRate.SetValue(4, nullptr);
  const auto object = std::static_pointer_cast<DS_SpriteArrayObj>(flow.CreateObject());
  DS_ParticleSystemCtrl& sprites = object->Sprites();
  float seconds = 0;
  for (auto _ : state) {
    sprites.AdvanceTime(seconds += 0.03f);
    sprites.UpdateParticles(object->Particles().data(), object->Particles().size());
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_particle"] = benchmark::Counter(
      kParticles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FlowUpdatesOnly)->Unit(benchmark::kMicrosecond);

void BM_BuildVerticesOnly(benchmark::State& state) {
  Scene scene;
  DS_FlowConstructor flow;
  Configure(flow);
  const auto object = std::static_pointer_cast<DS_SpriteArrayObj>(flow.CreateObject());
  for (auto _ : state) {
    object->BuildVertices();
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_particle"] = benchmark::Counter(
      kParticles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildVerticesOnly)->Unit(benchmark::kMicrosecond);

void BM_MemcpyOfTheVertices(benchmark::State& state) {
  std::vector<unsigned char> from(kVertexBytes, 1), to(kVertexBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kVertexBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kVertexBytes));
}
BENCHMARK(BM_MemcpyOfTheVertices)->Unit(benchmark::kMicrosecond);

}  // namespace
