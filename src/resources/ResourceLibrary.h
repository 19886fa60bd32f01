// Resource libraries: common_res.dll beside the program, or the program itself, holding
// pictures, frame packages, meshes and sounds (type "DDS") and effect files (RCDATA) by id.
// A library is only ever read as data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace resources {

enum class ResourceKind { Dds, RcData };

class ResourceLibrary {
 public:
  virtual ~ResourceLibrary() = default;
  // The resource's bytes, valid while the library lives; empty when it has no such resource.
  virtual std::span<const std::byte> Find(ResourceKind kind, std::uint32_t id) const = 0;
};

using ResourceLibraryPtr = std::shared_ptr<ResourceLibrary>;

class LibraryOpener {
 public:
  virtual ~LibraryOpener() = default;
  // The library of that name (an empty name is the program itself); null when it cannot be
  // opened.
  virtual ResourceLibraryPtr Open(std::u16string_view name) = 0;
};

}  // namespace resources
