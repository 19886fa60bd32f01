// The process-wide class registries and the polymorphic reads through them.
#include "document/ClassRegistry.h"

#include <string>

#include "document/DocumentError.h"

namespace document {

// Function-local statics are built on first call, and their initialisation is thread-safe. A
// registration from any translation unit therefore finds its registry ready.
Registry<DS_2D_Light>& LayerRegistry() {
  static Registry<DS_2D_Light> registry;
  return registry;
}

Registry<DS_SlideContainer>& SlideRegistry() {
  static Registry<DS_SlideContainer> registry;
  return registry;
}

Registry<DS_ABObj_Constructor>& ConstructorRegistry() {
  static Registry<DS_ABObj_Constructor> registry;
  return registry;
}

// The offset is where the record's header began, not where reading stopped. The name is converted
// to UTF-8 for the message.
void ThrowUnknownClass(std::string_view kind, const base::ds_string& name, std::size_t offset) {
  throw DocumentError("unknown " + std::string(kind) + " class \"" + base::Utf16ToUtf8(name) + "\"", offset);
}

}  // namespace document
