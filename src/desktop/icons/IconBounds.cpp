// Icon bounds over the label rectangles.
#include "desktop/icons/IconBounds.h"

#include <algorithm>

namespace desktop {

IconRect ComputeIconBounds(const IconRect& window, std::span<const IconRect> labels) {
  IconRect bounds{window.right, window.bottom, window.left, window.top};
  for (const IconRect& label : labels) {
    // Parked items (far right or below the screen) add nothing.
    if (window.right < label.left || window.bottom < label.top) continue;
    bounds.left = std::min(bounds.left, label.left);
    bounds.top = std::min(bounds.top, label.top);
    bounds.bottom = std::max(bounds.bottom, 2 * label.bottom - label.top);
    bounds.right = std::max(bounds.right, label.right);
  }
  return bounds;
}

}  // namespace desktop
