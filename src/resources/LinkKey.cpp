// Extension and kind of a link key.
#include "resources/LinkKey.h"

base::ds_string LinkKey::Extension() const {
  // The last dot wins and stays in the result: "a.tar.GZ" gives ".gz".
  const auto dot = name.rfind(u'.');
  if (dot == base::ds_string::npos) return {};
  base::ds_string extension = name.substr(dot);
  for (char16_t& unit : extension) {
    if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
  }
  return extension;
}

resources::LinkKind LinkKey::Kind() const {
  // Extension lowers ASCII letters, so "Common.DLL" is a library too.
  if (Extension() == u".dll") return resources::LinkKind::Library;
  if (name.empty()) return resources::LinkKind::OwnModule;
  return resources::LinkKind::File;
}
