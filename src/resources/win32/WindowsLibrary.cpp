// Resources of a module by type and id.
#include "resources/win32/WindowsLibrary.h"

namespace resources {

WindowsLibrary::~WindowsLibrary() {
  // The program's own module came from GetModuleHandleW without loading, so it is not freed.
  if (owned_) FreeLibrary(module_);
}

std::span<const std::byte> WindowsLibrary::Find(ResourceKind kind, std::uint32_t id) const {
  const wchar_t* type = kind == ResourceKind::Dds ? L"DDS" : MAKEINTRESOURCEW(10);  // RT_RCDATA
  // An integer resource id has to fit in 16 bits, so the higher bits are dropped.
  HRSRC info = FindResourceW(module_, MAKEINTRESOURCEW(id & 0xFFFF), type);
  if (!info) return {};
  HGLOBAL loaded = LoadResource(module_, info);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return {};
  // The span points into the mapped module and is valid only while this library keeps the module
  // loaded.
  return {static_cast<const std::byte*>(bytes), SizeofResource(module_, info)};
}

}  // namespace resources
