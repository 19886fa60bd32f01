// The covering rule: a single opaque window over the whole work area.
#include "app/core/MonitorCover.h"

namespace app {
namespace {

// Both rectangles keep right and bottom exclusive, so comparing the edges with <= and >= is
// enough; a window of exactly the work area's size, 0,0,1920,1040 against 0,0,1920,1040, contains
// it.
bool Contains(const ScreenRect& outer, const ScreenRect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

bool Hides(const TopWindow& window) {
  // A window counts only when every one of these flags allows it.
  return window.visible && !window.minimized && !window.cloaked && !window.shell && !window.ours &&
         !window.seeThrough;
}

}  // namespace

bool CoversWorkArea(const ScreenRect& workArea, std::span<const TopWindow> windows) {
  // Zero or negative width or height, such as right == left, returns false before any window is
  // looked at.
  if (workArea.right <= workArea.left || workArea.bottom <= workArea.top) return false;
  for (const TopWindow& window : windows) {
    // A single window must contain the whole area: two windows that each cover half never count.
    if (Hides(window) && Contains(window.rect, workArea)) return true;
  }
  return false;
}

}  // namespace app
