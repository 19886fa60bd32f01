// The process-wide instance of the C-runtime-compatible generator.
#include "base/CrtRandom.h"

namespace base {

CrtRandom& ProcessRandom() {
  // Seeded with 1 at start, as the C runtime's generator is.
  static CrtRandom generator(1);
  return generator;
}

}  // namespace base
