// The part of the capture bitmap that can hold icon pixels, from the private list view's
// window rectangle and its items' label rectangles.
#pragma once

#include <span>

#include "desktop/icons/IconRect.h"

namespace desktop {

// Starts empty and inverted (left at the window's right edge, top at its bottom edge, and so
// on) and grows over every label that does not lie wholly right of or below the window. The
// bottom reaches one label height below each label: room for a wrapped or selected label.
IconRect ComputeIconBounds(const IconRect& window, std::span<const IconRect> labels);

}  // namespace desktop
