// Fresh GUIDs for new identities (the mask key of an image effect): random version-4 GUIDs from
// a generator of their own, so that making one never moves the program's rand() sequence.
#pragma once

#include <cstdint>
#include <random>

#include "base/Guid.h"

namespace base {

class GuidGenerator {
 public:
  // Seeded from the system's entropy source.
  GuidGenerator();
  explicit GuidGenerator(std::uint64_t seed) : engine_(seed) {}

  Guid Next();

 private:
  std::mt19937_64 engine_;
};

// A fresh GUID from the process's GUID generator.
Guid NewGuid();

}  // namespace base
