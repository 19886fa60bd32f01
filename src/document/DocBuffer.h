// Embedded files of a document: a named byte array (DocBuffer) and, for files that may come
// from the shared resource library, its resource id and library name (DocFileData).
#pragma once

#include <cstdint>
#include <vector>

#include "base/WideString.h"

struct DocBuffer {
  base::ds_string name;
  std::vector<std::uint8_t> bytes;

  std::uint32_t size() const { return static_cast<std::uint32_t>(bytes.size()); }
  friend bool operator==(const DocBuffer&, const DocBuffer&) = default;
};

// Resource id 0 and an empty library name: a file that came from disk. Otherwise the
// resource of that id and type "DDS" in that library.
struct DocFileData : DocBuffer {
  std::int32_t resourceId = 0;
  base::ds_string libraryName;

  friend bool operator==(const DocFileData&, const DocFileData&) = default;
};

// A point of two 32-bit integers.
struct DocPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;

  friend bool operator==(const DocPoint&, const DocPoint&) = default;
};
