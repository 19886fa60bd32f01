// The process-wide running number for embedded-file links.
#include "resources/RunningNumber.h"

namespace resources {

RunningNumber& RunningNumber::ProcessWide() {
  static RunningNumber numbers;
  return numbers;
}

}  // namespace resources
