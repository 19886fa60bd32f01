// Mask keys made from a document's stored text.
#include "resources/MaskKey.h"

#include <utility>

MaskKey MaskKey::FromStored(std::u16string_view guidText, base::ds_string name, bool flag) {
  return MaskKey{base::ParseGuid(guidText).value_or(base::Guid{}), std::move(name), flag};
}
