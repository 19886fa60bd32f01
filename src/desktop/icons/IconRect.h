// A rectangle of the icon overlay in pixels (left and top inside, right and bottom outside),
// without any Windows header, so the overlay's geometry can be computed and tested anywhere.
#pragma once

namespace desktop {

struct IconRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  friend bool operator==(const IconRect&, const IconRect&) = default;
};

}  // namespace desktop
