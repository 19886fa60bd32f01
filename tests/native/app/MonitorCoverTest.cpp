// The covering rule: which top-level windows hide the whole work area of the primary monitor.
#include "app/core/MonitorCover.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

// A 1920x1080 monitor whose taskbar takes the bottom 40 pixels.
constexpr ScreenRect kWorkArea{0, 0, 1920, 1040};

// Only the rect is set; the cases expect a window left otherwise at TopWindow's defaults to count
// as covering when its rect reaches over the work area.
TopWindow Window(ScreenRect rect) {
  TopWindow window;
  window.rect = rect;
  return window;
}

TEST(MonitorCover, OneOpaqueWindowOverTheWholeWorkAreaCovers) {
  // Rects read left, top, right, bottom, as kWorkArea shows; a maximised window's borders reach 8
  // pixels past each edge, and it still covers.
  const ScreenRect maximised{-8, -8, 1928, 1048};  // borders beyond the work area
  const ScreenRect fullScreen{0, 0, 1920, 1080};
  struct Case {
    const char* name;
    std::vector<TopWindow> windows;
    bool covered;
  };
  // Starts from a window that would cover and changes one flag, so each such case shows that this
  // flag alone keeps the window from counting.
  auto with = [](ScreenRect rect, auto change) {
    TopWindow window = Window(rect);
    change(window);
    return window;
  };
  // Covering needs one qualifying window on its own: two halves that together fill the area do not
  // cover, and a small window beside a maximised one does not stop it covering.
  const Case cases[] = {
      {"no windows", {}, false},
      {"maximised", {Window(maximised)}, true},
      {"full screen", {Window(fullScreen)}, true},
      {"exactly the work area", {Window(kWorkArea)}, true},
      {"one pixel short on the right", {Window({0, 0, 1919, 1040})}, false},
      {"one pixel short at the top", {Window({0, 1, 1920, 1040})}, false},
      {"two halves side by side", {Window({0, 0, 960, 1040}), Window({960, 0, 1920, 1040})}, false},
      {"on the other monitor", {Window({1920, 0, 3840, 1080})}, false},
      {"spanning both monitors", {Window({0, 0, 3840, 1080})}, true},
      {"small window above a maximised one", {Window({100, 100, 300, 300}), Window(maximised)}, true},
      {"hidden", {with(maximised, [](TopWindow& w) { w.visible = false; })}, false},
      {"minimised", {with(maximised, [](TopWindow& w) { w.minimized = true; })}, false},
      {"cloaked", {with(maximised, [](TopWindow& w) { w.cloaked = true; })}, false},
      {"the shell's", {with(fullScreen, [](TopWindow& w) { w.shell = true; })}, false},
      {"ours", {with(fullScreen, [](TopWindow& w) { w.ours = true; })}, false},
      {"see-through overlay", {with(fullScreen, [](TopWindow& w) { w.seeThrough = true; })}, false},
      {"shell's desktop below a maximised program",
       {with(fullScreen, [](TopWindow& w) { w.shell = true; }), Window(maximised)},
       true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.covered, CoversWorkArea(kWorkArea, c.windows)) << c.name;
}

TEST(MonitorCover, AnEmptyWorkAreaIsNeverCovered) {
  const TopWindow everything = Window({-10000, -10000, 10000, 10000});
  // A work area with no extent, zero-sized or with right left of left as in {100, 100, 50, 200},
  // gives false even under a window spanning everything, while a 1x1 area gives true.
  EXPECT_FALSE(CoversWorkArea({0, 0, 0, 0}, {&everything, 1}));
  EXPECT_FALSE(CoversWorkArea({100, 100, 50, 200}, {&everything, 1}));
  EXPECT_TRUE(CoversWorkArea({0, 0, 1, 1}, {&everything, 1}));
}

}  // namespace
}  // namespace app
