// The identity of a mask picture: image effects and lake layers own one each. Only the GUID
// tells masks apart; the name and flag travel with it.
#pragma once

#include <compare>

#include "base/Guid.h"
#include "base/WideString.h"

struct MaskKey {
  base::Guid guid;
  base::ds_string name;
  bool flag = true;

  // The GUID as stored in a document; text that is not a GUID gives the all-zero one, as the
  // document reader does.
  static MaskKey FromStored(std::u16string_view guidText, base::ds_string name, bool flag);

  // By the 16 GUID bytes as unsigned bytes.
  friend bool operator==(const MaskKey& a, const MaskKey& b) { return a.guid == b.guid; }
  friend std::strong_ordering operator<=>(const MaskKey& a, const MaskKey& b) {
    return a.guid.bytes <=> b.guid.bytes;
  }
};
