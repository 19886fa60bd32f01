// Steps the private icon view through the shell's icon sizes (Ctrl+wheel) until its icons are
// as high as explorer's, or the first size past them.
#pragma once

namespace desktop {

// The private view as the matching sees it.
class IconSizeView {
 public:
  virtual ~IconSizeView() = default;
  // Height of item 0's icon rectangle; 0 or less when there is none.
  virtual int IconHeight() = 0;
  // One Ctrl+wheel step: larger icons, or smaller ones.
  virtual void Step(bool larger) = 0;
};

// No view has this many icon sizes; a bound in case a view keeps changing without converging.
inline constexpr int kMaxIconSizeSteps = 64;

// Matches the view to `explorerHeight` (nothing when that is 0 or less). Stops after
// kMaxIconSizeSteps steps, and as soon as a step changes nothing (a view that ignores the
// wheel). Returns the number of steps taken.
int MatchIconSize(int explorerHeight, IconSizeView& view);

}  // namespace desktop
