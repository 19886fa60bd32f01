// Explorer's icons by label: where explorer shows each one and its item index there. Labels
// can repeat ("Notes" on the desktop and "Notes" from the public desktop), so each label keeps
// its places in explorer's item order and the n-th private item of a label matches the n-th.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace desktop {

struct IconPlace {
  int x = 0;
  int y = 0;
  int index = 0;  // item index in explorer's list view
};

class IconMap {
 public:
  void Clear() { places_.clear(); }
  // Appends the next occurrence of the label.
  void Add(const std::u16string& label, const IconPlace& place) { places_[label].push_back(place); }
  // The `occurrence`-th place of the label (0 = the first), or null when explorer has fewer.
  IconPlace* Find(const std::u16string& label, std::size_t occurrence);
  bool empty() const { return places_.empty(); }

 private:
  std::map<std::u16string, std::vector<IconPlace>> places_;
};

// For each label, how many equal labels come before it: {"a", "b", "a"} gives {0, 0, 1}.
std::vector<std::size_t> Occurrences(const std::vector<std::u16string>& labels);

}  // namespace desktop
