// Icon places by label and occurrence.
#include "desktop/icons/IconMap.h"

namespace desktop {

// Both an unknown label and an occurrence past the stored places give null. The pointer lives only
// until the next Add or Clear.
IconPlace* IconMap::Find(const std::u16string& label, std::size_t occurrence) {
  auto found = places_.find(label);
  if (found == places_.end() || occurrence >= found->second.size()) return nullptr;
  return &found->second[occurrence];
}

std::vector<std::size_t> Occurrences(const std::vector<std::u16string>& labels) {
  std::map<std::u16string, std::size_t> seen;
  std::vector<std::size_t> result;
  result.reserve(labels.size());
  // operator[] starts an unseen label at 0, and the post-increment stores the count before this
  // label.
  for (const std::u16string& label : labels) result.push_back(seen[label]++);
  return result;
}

}  // namespace desktop
