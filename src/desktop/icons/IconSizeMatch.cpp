// Bounded icon size matching.
#include "desktop/icons/IconSizeMatch.h"

namespace desktop {

int MatchIconSize(int explorerHeight, IconSizeView& view) {
  if (explorerHeight <= 0) return 0;
  int height = view.IconHeight();
  // The direction is fixed from the first reading. Stepping stops at the first height that reaches
  // the target from that side: at 32 with a target of 48, it steps larger until the height is 48
  // or more.
  const bool larger = height < explorerHeight;
  auto done = [&] { return larger ? height >= explorerHeight : height <= explorerHeight; };
  int steps = 0;
  while (!done() && steps < kMaxIconSizeSteps) {
    view.Step(larger);
    ++steps;
    const int next = view.IconHeight();
    // A step that changed nothing is still counted in the result.
    if (next == height) break;
    height = next;
  }
  return steps;
}

}  // namespace desktop
