// Cost of copying a full-screen icon capture into the icon texture with its alpha fix,
// against a plain copy of the same bytes (the fix should stay within a few copies' time).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "desktop/icons/CapturePixels.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr std::size_t kBytes = static_cast<std::size_t>(kWidth) * kHeight * 4;

// Key colour everywhere but a band of GDI-drawn (alpha 0) icon pixels in every row.
std::vector<std::uint32_t> Capture() {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight, desktop::kKeyColor);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; x += 7) pixels[static_cast<std::size_t>(y) * kWidth + x] = 0x00C0A080;
  }
  return pixels;
}

void BM_IconCaptureFixAndCopy(benchmark::State& state) {
  const std::vector<std::uint32_t> capture = Capture();
  std::vector<std::uint8_t> texture(kBytes);
  const desktop::CaptureBitmap bitmap{reinterpret_cast<const std::uint8_t*>(capture.data()), kWidth, kHeight};
  for (auto _ : state) {
    desktop::FixAlphaAndCopy(bitmap, {0, 0, kWidth - 1, kHeight - 1}, kWidth, kHeight, texture.data(),
                             kWidth * 4u);
    benchmark::DoNotOptimize(texture.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_IconCaptureFixAndCopy);

void BM_IconCaptureMemcpy(benchmark::State& state) {
  const std::vector<std::uint32_t> capture = Capture();
  std::vector<std::uint8_t> texture(kBytes);
  for (auto _ : state) {
    std::memcpy(texture.data(), capture.data(), kBytes);
    benchmark::DoNotOptimize(texture.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_IconCaptureMemcpy);

}  // namespace
