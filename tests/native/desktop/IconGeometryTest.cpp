// Icon bounds over label rectangles and the bounded icon size matching.
#include <gtest/gtest.h>

#include <vector>

#include "desktop/icons/IconBounds.h"
#include "desktop/icons/IconSizeMatch.h"

namespace {

using desktop::IconRect;

// Labels that start right of 800 or below 600 are skipped. Labels on those edges or above the top
// are kept. Every kept label here is 14 tall, and each expected bottom sits 14 below the lowest
// label bottom. With no labels the result is the window turned inside out.
TEST(IconBounds, CoverEveryVisibleLabelWithRoomForASecondLine) {
  const IconRect window{0, 0, 800, 600};
  struct Case {
    const char* name;
    std::vector<IconRect> labels;
    IconRect expected;
  };
  const std::vector<Case> cases = {
      {"no items: empty and inverted", {}, {800, 600, 0, 0}},
      {"one label", {{10, 50, 70, 64}}, {10, 50, 70, 78}},
      {"two labels", {{10, 50, 70, 64}, {100, 20, 160, 40}}, {10, 20, 160, 78}},
      {"parked and right of the window skipped",
       {{10, 50, 70, 64}, {10000, 10000, 10060, 10014}, {801, 10, 850, 20}},
       {10, 50, 70, 78}},
      {"below the window skipped", {{10, 50, 70, 64}, {10, 601, 70, 615}}, {10, 50, 70, 78}},
      {"on the edges kept", {{800, 600, 860, 614}}, {800, 600, 860, 628}},
      {"above the top edge kept", {{10, -20, 70, -6}}, {10, -20, 70, 8}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, desktop::ComputeIconBounds(window, c.labels)) << c.name;
  }
}

// A stand-in for the private view: a ladder of icon sizes, or one that ignores the wheel.
class LadderView : public desktop::IconSizeView {
 public:
  // at_ is the current rung of sizes_. Step moves one rung and stops at either end; with
  // ignoresWheel it changes nothing.
  LadderView(std::vector<int> sizes, std::size_t start, bool ignoresWheel = false)
      : sizes_(std::move(sizes)), at_(start), ignoresWheel_(ignoresWheel) {}
  int IconHeight() override { return sizes_[at_]; }
  void Step(bool larger) override {
    // Every call is counted, including ignored ones and ones stuck at an end of the ladder.
    ++steps;
    if (ignoresWheel_) return;
    if (larger && at_ + 1 < sizes_.size()) ++at_;
    if (!larger && at_ > 0) --at_;
  }
  int steps = 0;

 private:
  std::vector<int> sizes_;
  std::size_t at_;
  bool ignoresWheel_;
};

// Matching stops at the first height at or past the explorer size. For 40 from 16 it goes 24, 32,
// 48: 3 steps. For 512 from 64 it goes 96, 256, then one step that changes nothing: 3. A size of 0
// takes no step.
TEST(IconSizeMatch, StepsToExplorersSizeOrTheFirstPastIt) {
  const std::vector<int> ladder{16, 24, 32, 48, 64, 96, 256};
  struct Case {
    const char* name;
    int explorer;
    std::size_t start;
    int height;
    int steps;
  };
  const Case cases[] = {
      {"already equal", 32, 2, 32, 0},
      {"larger", 48, 2, 48, 1},
      {"smaller", 24, 5, 24, 4},
      {"between sizes, growing", 40, 0, 48, 3},
      {"between sizes, shrinking", 40, 6, 32, 4},
      {"past the largest", 512, 4, 256, 3},
      {"no explorer icon", 0, 2, 32, 0},
  };
  for (const Case& c : cases) {
    LadderView view(ladder, c.start);
    EXPECT_EQ(c.steps, desktop::MatchIconSize(c.explorer, view)) << c.name;
    EXPECT_EQ(c.height, view.IconHeight()) << c.name;
  }
}

// One step that leaves the height unchanged ends the matching, whichever way it was heading.
TEST(IconSizeMatch, EndsAtOnceOnAViewThatIgnoresTheWheel) {
  for (int explorer : {16, 96}) {
    LadderView view({32}, 0, true);
    EXPECT_EQ(1, desktop::MatchIconSize(explorer, view));
    EXPECT_EQ(1, view.steps);
  }
}

// A view that keeps changing without ever reaching the size.
class RunawayView : public desktop::IconSizeView {
 public:
  int IconHeight() override { return height_; }
  // Swaps between 10 and 11, so the height changes on every step but never reaches 48.
  void Step(bool) override { height_ = height_ == 10 ? 11 : 10; }

 private:
  int height_ = 10;
};

// Only the step limit ends this loop, and the count returned is that limit.
TEST(IconSizeMatch, StopsAfterTheStepLimit) {
  RunawayView view;
  EXPECT_EQ(desktop::kMaxIconSizeSteps, desktop::MatchIconSize(48, view));
}

}  // namespace
