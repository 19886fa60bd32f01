// The per-monitor viewports of the player window.
#include "layers/MonitorViewports.h"

#include <algorithm>

namespace layers {
namespace {

// Disjoint rectangles give an inverted result, which IsEmpty reports.
ScreenRect Intersection(const ScreenRect& a, const ScreenRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

bool IsEmpty(const ScreenRect& rect) {
  // Zero-width and inverted rectangles both count as empty.
  return rect.right <= rect.left || rect.bottom <= rect.top;
}

// Sizes are taken in 64 bits: rectangles from the system may lie anywhere in 32 bits.
std::uint32_t Extent(std::int32_t from, std::int32_t to) {
  // From -2147483648 to 2147483647 the extent is 4294967295, which fits uint32 but not int32.
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(to) - from);
}

// Part lies inside the window, so x and y are never negative.
MonitorViewport InWindow(const ScreenRect& part, const ScreenRect& window) {
  return {static_cast<std::int32_t>(static_cast<std::int64_t>(part.left) - window.left),
          static_cast<std::int32_t>(static_cast<std::int64_t>(part.top) - window.top),
          Extent(part.left, part.right), Extent(part.top, part.bottom)};
}

}  // namespace

std::vector<MonitorViewport> MonitorViewports(int monitorsSetting, const ScreenRect& window,
                                              std::span<const ScreenRect> monitors) {
  if (IsEmpty(window)) return {};
  std::vector<MonitorViewport> viewports;
  // Any other value, including 0 and 2, falls through to the whole window below.
  if (monitorsSetting == static_cast<int>(MonitorMode::EachMonitor)) {
    for (const ScreenRect& monitor : monitors) {
      const ScreenRect part = Intersection(monitor, window);
      if (IsEmpty(part)) continue;
      const MonitorViewport viewport = InWindow(part, window);
      // Viewports are compared whole, so two monitors covering the same area add one entry.
      if (std::find(viewports.begin(), viewports.end(), viewport) == viewports.end()) {
        viewports.push_back(viewport);
      }
    }
  }
  // Also reached when every monitor misses the window.
  if (viewports.empty()) viewports.push_back(InWindow(window, window));
  return viewports;
}

}  // namespace layers
