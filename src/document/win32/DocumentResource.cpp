// Locating and locking the embedded document resource.
#include "document/win32/DocumentResource.h"

#include "document/DocumentError.h"

namespace document {

// Finds resource 107 of type "DDS" in the module, then sizes, loads and locks it. Each failed step
// throws a DocumentError with 0 as its second argument, and the result spans the locked bytes at
// the size SizeofResource reported.
std::span<const std::uint8_t> FindDocumentResource(HMODULE module) {
  HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(kDocumentResourceId), kDocumentResourceType);
  if (!resource) throw DocumentError("the program holds no document", 0);
  const DWORD size = SizeofResource(module, resource);
  // A zero size is refused before loading, so the returned span is never empty.
  if (size == 0) throw DocumentError("the embedded document is empty", 0);
  HGLOBAL loaded = LoadResource(module, resource);
  if (!loaded) throw DocumentError("the embedded document cannot be loaded", 0);
  const void* memory = LockResource(loaded);
  if (!memory) throw DocumentError("the embedded document cannot be locked", 0);
  return {static_cast<const std::uint8_t*>(memory), size};
}

}  // namespace document
