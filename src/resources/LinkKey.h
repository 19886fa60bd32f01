// What a link names: a resource name and a stamp. Equal keys denote the same resource.
#pragma once

#include <compare>
#include <cstdint>

#include "base/WideString.h"

namespace resources {

// Where the bytes of a linked resource come from, decided by the name.
enum class LinkKind {
  // The name ends in ".dll" (any letter case): the stamp is a resource id in that library.
  Library,
  // The name is empty: the stamp is a resource id in the program's own module.
  OwnModule,
  // Anything else: only the copy embedded in the document; the stamp just tells files apart.
  File,
};

}  // namespace resources

struct LinkKey {
  base::ds_string name;
  std::int64_t stamp = 0;

  // By name (UTF-16 units one by one, a prefix first), then by stamp as a signed number.
  friend bool operator==(const LinkKey&, const LinkKey&) = default;
  friend std::strong_ordering operator<=>(const LinkKey&, const LinkKey&) = default;

  // The name from its last "." to the end with ASCII letters lowered; empty without a ".".
  base::ds_string Extension() const;
  resources::LinkKind Kind() const;
  // Resource lookups take only the stamp's low 16 bits.
  std::uint16_t ResourceId() const { return static_cast<std::uint16_t>(stamp & 0xFFFF); }
};
