// Explorer's icon places by label: repeated labels match by occurrence.
#include "desktop/icons/IconMap.h"

#include <gtest/gtest.h>

namespace {

using desktop::IconMap;
using desktop::IconPlace;

// Find(label, n) returns the nth entry added under exactly that label, in the order of Add. It
// returns nullptr past the last one, and a label that differs in case or length finds nothing.
TEST(IconMap, RepeatedLabelsMatchByOccurrence) {
  IconMap map;
  map.Add(u"Notes", {10, 20, 0});
  map.Add(u"Trash", {10, 120, 1});
  map.Add(u"Notes", {110, 20, 2});
  ASSERT_NE(nullptr, map.Find(u"Notes", 0));
  EXPECT_EQ(0, map.Find(u"Notes", 0)->index);
  EXPECT_EQ(2, map.Find(u"Notes", 1)->index);
  EXPECT_EQ(110, map.Find(u"Notes", 1)->x);
  EXPECT_EQ(nullptr, map.Find(u"Notes", 2));
  EXPECT_EQ(nullptr, map.Find(u"notes", 0)) << "labels compare exactly";
  EXPECT_EQ(nullptr, map.Find(u"Note", 0));

  // Clear drops every entry, so a map rebuilt from a fresh listing holds no stale labels.
  map.Clear();
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(nullptr, map.Find(u"Trash", 0)) << "a rebuilt map forgets labels explorer no longer shows";
}

TEST(IconMap, OccurrencesCountEarlierEqualLabels) {
  // Each value counts the equal labels before it, which is the occurrence to pass to Find. The
  // third "a" has two before it, so it gets 2.
  EXPECT_EQ((std::vector<std::size_t>{0, 0, 1, 2, 0}), desktop::Occurrences({u"a", u"b", u"a", u"a", u"c"}));
  EXPECT_TRUE(desktop::Occurrences({}).empty());
}

}  // namespace
