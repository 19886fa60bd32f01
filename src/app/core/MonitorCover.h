// Whether any part of the desktop on a monitor can still be seen, decided from the top-level
// windows' rectangles and flags alone, so that the rule can be tested without a desktop.
#pragma once

#include <span>

namespace app {

// Screen coordinates, right and bottom exclusive.
struct ScreenRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// What the check needs to know of one top-level window.
struct TopWindow {
  ScreenRect rect;
  bool visible = true;
  bool minimized = false;
  // Hidden by the window manager although "visible" (another virtual desktop, a suspended app).
  bool cloaked = false;
  // The shell's own windows (desktop, taskbar) and ours never hide the wallpaper.
  bool shell = false;
  bool ours = false;
  // Layered or click-through: the desktop may show through it.
  bool seeThrough = false;
};

// True when one window that shows nothing of what lies beneath it covers the whole of
// `workArea` (the monitor less the taskbar and other bars docked to it): a maximised or
// full-screen program. An empty work area is never covered.
bool CoversWorkArea(const ScreenRect& workArea, std::span<const TopWindow> windows);

}  // namespace app
