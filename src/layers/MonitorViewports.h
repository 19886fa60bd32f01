// Where the frame goes on a window that spans several monitors: one viewport per monitor, each
// drawn at that monitor's own size so the picture is placed for its aspect, or one viewport
// over the whole window.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace layers {

// What the "Monitors" setting asks for.
enum class MonitorMode : int {
  PrimaryOnly = 0,  // the window covers the primary monitor
  EachMonitor = 1,  // the window covers every monitor; each shows the whole picture
  Span = 2,         // the window covers every monitor; one picture across all of them
};

// A rectangle in screen pixels, right and bottom exclusive.
struct ScreenRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  bool operator==(const ScreenRect&) const = default;
};

// A part of the window, in window pixels; the frame drawn there is width x height.
struct MonitorViewport {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool operator==(const MonitorViewport&) const = default;
};

// The viewports for the stored setting (any value but 1 draws once over the whole window). For
// each monitor: its part of the window, in monitor order; monitors outside the window and
// repeats of a monitor already listed (mirrored displays) are left out. When no monitor shows
// any of the window, the whole window. An empty window has no viewport.
std::vector<MonitorViewport> MonitorViewports(int monitorsSetting, const ScreenRect& window,
                                              std::span<const ScreenRect> monitors);

}  // namespace layers
