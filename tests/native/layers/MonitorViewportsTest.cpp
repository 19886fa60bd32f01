// Which parts of the player window show a frame of their own: monitor rectangles in, viewports
// (place in the window and the size the frame is drawn at) out, for each "Monitors" setting.
#include "layers/MonitorViewports.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace layers {

// Lets gtest print a viewport as "(x, y) widthxheight" in failure messages; it sits in namespace
// layers so argument-dependent lookup finds it beside MonitorViewport.
void PrintTo(const MonitorViewport& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ") " << v.width << "x" << v.height;
}

}  // namespace layers

namespace {

using layers::MonitorViewport;
using layers::ScreenRect;

// One table row; the rectangles are given as left, top, right, bottom, so kRightSmall {1024, 0,
// 1824, 600} comes out as the 800 x 600 viewport at x 1024.
struct Case {
  const char* name;
  int setting;
  ScreenRect window;
  std::vector<ScreenRect> monitors;
  std::vector<MonitorViewport> expected;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// The primary monitor at the origin, a smaller one right of it, and a window spanning both: 1824 =
// 1024 + 800 wide.
constexpr ScreenRect kPrimary{0, 0, 1024, 768};
constexpr ScreenRect kRightSmall{1024, 0, 1824, 600};
constexpr ScreenRect kBothWide{0, 0, 1824, 768};

class MonitorViewportsTable : public testing::TestWithParam<Case> {};

TEST_P(MonitorViewportsTable, GivesEachMonitorItsPartOfTheWindow) {
  const Case& c = GetParam();
  // Whole vectors are compared, so viewports must come in the monitors' order, with dropped
  // monitors leaving no gap.
  EXPECT_EQ(c.expected, layers::MonitorViewports(c.setting, c.window, c.monitors));
}

// Settings 0 and 2 and the unknown 7 give one viewport over the whole window. Setting 1 gives one
// per monitor, clipped to the window and shifted by the window's corner: -1280, -200 puts the
// primary at 1280, 200. Duplicate and empty monitors drop out, no usable monitor falls back to the
// whole window, and an empty window gives none. Names use the index because the case names hold
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Layouts, MonitorViewportsTable,
    testing::Values(
        Case{"primary only draws once over the window",
             0,
             kPrimary,
             {kPrimary, kRightSmall},
             {{0, 0, 1024, 768}}},
        Case{"each monitor of two sizes, side by side",
             1,
             kBothWide,
             {kPrimary, kRightSmall},
             {{0, 0, 1024, 768}, {1024, 0, 800, 600}}},
        Case{"across all monitors draws once over the window",
             2,
             kBothWide,
             {kPrimary, kRightSmall},
             {{0, 0, 1824, 768}}},
        // The virtual screen starts left of the primary monitor; the window starts there too.
        Case{"a monitor left of the primary",
             1,
             {-1280, -200, 1024, 824},
             {kPrimary, {-1280, -200, 0, 824}},
             {{1280, 200, 1024, 768}, {0, 0, 1280, 1024}}},
        Case{"monitors stacked",
             1,
             {0, 0, 1920, 2280},
             {{0, 0, 1920, 1080}, {0, 1080, 1600, 2280}},
             {{0, 0, 1920, 1080}, {0, 1080, 1600, 1200}}},
        Case{"a monitor partly outside the window keeps the part inside",
             1,
             kPrimary,
             {kPrimary, {800, 100, 1400, 500}},
             {{0, 0, 1024, 768}, {800, 100, 224, 400}}},
        Case{"a monitor outside the window is left out",
             1,
             kPrimary,
             {kPrimary, kRightSmall},
             {{0, 0, 1024, 768}}},
        Case{"a mirrored monitor is drawn once", 1, kPrimary, {kPrimary, kPrimary}, {{0, 0, 1024, 768}}},
        Case{"no monitors: the whole window", 1, kBothWide, {}, {{0, 0, 1824, 768}}},
        Case{"no monitor on the window: the whole window",
             1,
             kPrimary,
             {{2000, 0, 2800, 600}},
             {{0, 0, 1024, 768}}},
        Case{"an empty monitor is left out", 1, kPrimary, {{10, 10, 10, 500}, kPrimary}, {{0, 0, 1024, 768}}},
        Case{"an unknown setting acts as primary only",
             7,
             kBothWide,
             {kPrimary, kRightSmall},
             {{0, 0, 1824, 768}}},
        Case{"an empty window has no viewport", 1, {0, 0, 0, 768}, {kPrimary}, {}}),
    [](const testing::TestParamInfo<Case>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
