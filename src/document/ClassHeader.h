// The class header that opens every object record and every class level inside one: the
// class name, then the level's version.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/WideString.h"
#include "document/DS_IOF_Virtual.h"

struct ClassHeader {
  base::ds_string name;
  std::int32_t version = 0;

  friend bool operator==(const ClassHeader&, const ClassHeader&) = default;
};

namespace document {

// The fewest bytes a header takes: an empty name and the version.
inline constexpr std::size_t kMinimumClassHeaderBytes = 4 + 4;

ClassHeader ReadClassHeader(DS_IOF_Virtual& stream);
void WriteClassHeader(DS_IOF_Virtual& stream, const ClassHeader& header);

}  // namespace document
