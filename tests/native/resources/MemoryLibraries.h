// Resource libraries held in memory for tests: Add puts a resource into a named library
// (creating it), and every Open is counted, found or not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "resources/ResourceLibrary.h"

namespace resources::testing {

class MemoryLibrary final : public ResourceLibrary {
 public:
  // Looks up the exact (kind, id) pair. A miss gives an empty span, so callers see absence as zero
  // length rather than as null. A hit points into the stored vector and stays valid only until
  // that entry is replaced.
  std::span<const std::byte> Find(ResourceKind kind, std::uint32_t id) const override {
    const auto found = resources.find({kind, id});
    return found == resources.end() ? std::span<const std::byte>()
                                    : std::span<const std::byte>(found->second);
  }

  // Public, so tests can seed or inspect entries directly. Entries are ordered by kind, then id.
  std::map<std::pair<ResourceKind, std::uint32_t>, std::vector<std::byte>> resources;
};

class MemoryLibraries final : public LibraryOpener {
 public:
  // The count and the name are recorded before the lookup, so a failed open of an unknown name is
  // counted too. Repeated opens of one name return the same shared library.
  ResourceLibraryPtr Open(std::u16string_view name) override {
    ++opens;
    openedNames.emplace_back(name);
    const auto found = libraries_.find(std::u16string(name));
    return found == libraries_.end() ? nullptr : found->second;
  }

  MemoryLibraries& Add(std::u16string_view name, ResourceKind kind, std::uint32_t id,
                       std::vector<std::byte> bytes) {
    // operator[] inserts a null pointer for a new name, which is then filled. Later adds to that
    // name go into the same library, and a repeated (kind, id) replaces the earlier bytes.
    std::shared_ptr<MemoryLibrary>& library = libraries_[std::u16string(name)];
    if (!library) library = std::make_shared<MemoryLibrary>();
    library->resources[{kind, id}] = std::move(bytes);
    return *this;
  }
  // Copies the text's bytes with no terminator, so "abc" is stored as three bytes.
  MemoryLibraries& Add(std::u16string_view name, ResourceKind kind, std::uint32_t id, std::string_view text) {
    const auto* first = reinterpret_cast<const std::byte*>(text.data());
    return Add(name, kind, id, std::vector<std::byte>(first, first + text.size()));
  }

  int opens = 0;
  std::vector<std::u16string> openedNames;

 private:
  std::map<std::u16string, std::shared_ptr<MemoryLibrary>> libraries_;
};

}  // namespace resources::testing
