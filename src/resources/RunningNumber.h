// The running number that tells apart links made for embedded files without a resource id.
#pragma once

#include <cstdint>

namespace resources {

class RunningNumber {
 public:
  // 0 first, then 1, 2, ...
  std::int64_t Next() { return next_++; }

  // The one counter every such link of the process takes its number from.
  static RunningNumber& ProcessWide();

 private:
  std::int64_t next_ = 0;
};

}  // namespace resources
