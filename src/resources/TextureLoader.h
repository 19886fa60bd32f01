// Turns embedded files and library resources into textures and meshes, keeping what it made
// from libraries so that every link to the same resource shares one device object. One loader
// is current at a time; it lives with its document's resource manager.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "document/DocBuffer.h"
#include "gfx/Device.h"
#include "gfx/Mesh.h"
#include "resources/DocTexture.h"
#include "resources/ResourceLibrary.h"
#include "resources/TextureInfo.h"

namespace resources {

using DocMesh = gfx::Mesh;

class TextureLoader {
 public:
  TextureLoader(gfx::Device& device, std::shared_ptr<LibraryOpener> libraries);
  ~TextureLoader();
  TextureLoader(const TextureLoader&) = delete;
  TextureLoader& operator=(const TextureLoader&) = delete;

  // The loader of the current document; null when there is none.
  static TextureLoader* Current();
  // Replaces any earlier current loader.
  void MakeCurrent();

  // A picture of the document. A file with a name is made from its embedded bytes only: a
  // name alone is never opened as a path, so a document cannot make the player read files
  // (or network shares) of its choosing. A file without a name is a library resource: the
  // library's "DDS" picture is preferred, the embedded bytes are the fallback, and while the
  // library cannot be opened the picture keeps a preset 800 x 600 unless the bytes decode.
  TextureInfo CreateTexture(const DocFileData& file);
  // One level, managed, sized like the picture; 0 x 0 and no texture when it does not decode.
  TextureInfo CreateTextureFromMemory(std::span<const std::byte> bytes);
  TextureInfo CreateTextureFromMemory(std::span<const std::uint8_t> bytes) {
    return CreateTextureFromMemory(std::as_bytes(bytes));
  }
  // The program's own "DDS" picture of that id with its full mip chain; null when missing.
  gfx::TexturePtr GetOwnTexture(std::uint32_t id);

  // A mesh of the file's library (shared by every record of that library and id), else one
  // made from the embedded bytes; a mesh without vertices when neither is there.
  DocMesh CreateMesh(const DocFileData& file, std::uint32_t vertexSize);
  DocMesh CreateMeshFromMemory(std::span<const std::byte> bytes, std::uint32_t vertexSize);
  DocMesh CreateMeshFromMemory(std::span<const std::uint8_t> bytes, std::uint32_t vertexSize) {
    return CreateMeshFromMemory(std::as_bytes(bytes), vertexSize);
  }

  // Frame 0 of a document texture with the picture's size.
  TextureInfo FirstFrame(const DocTexture& texture) const;

  // The library of that name (empty: the program itself), opened once and kept for the
  // loader's life; null when it cannot be opened, which is asked again next time.
  ResourceLibrary* Library(const std::u16string& name);

  gfx::Device& Device() { return device_; }

 private:
  // The preset a library picture keeps when its library is missing and its bytes do not decode.
  static constexpr std::int32_t kPresetWidth = 800;
  static constexpr std::int32_t kPresetHeight = 600;

  gfx::Device& device_;
  std::shared_ptr<LibraryOpener> opener_;

  std::map<std::uint32_t, gfx::TexturePtr> ownTextures_;
  std::map<std::pair<const ResourceLibrary*, std::uint16_t>, TextureInfo> libraryTextures_;
  std::map<std::pair<std::u16string, std::uint16_t>, TextureInfo> fallbackTextures_;
  // By library and id: two libraries may use the same id for different meshes.
  std::map<std::pair<std::u16string, std::uint16_t>, std::vector<DocMesh>> meshes_;
  std::map<std::u16string, ResourceLibraryPtr> libraries_;
};

}  // namespace resources
