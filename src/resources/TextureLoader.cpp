// Textures and meshes from embedded bytes and resource libraries, and the loader's caches.
#include "resources/TextureLoader.h"

#include "gfx/PictureTexture.h"
#include "gfx/XMesh.h"

namespace resources {
namespace {

// Set by MakeCurrent. The destructor clears it only while it still points at this loader, so a
// loader made current later is left in place.
TextureLoader* current = nullptr;

// Resource lookups take the id's low 16 bits.
std::uint16_t ResourceIdOf(const DocFileData& file) {
  // Example: resourceId 0x12345 gives 0x2345. The unsigned cast makes the mask take the low bits
  // of a negative id too, so -1 gives 0xFFFF.
  return static_cast<std::uint16_t>(static_cast<std::uint32_t>(file.resourceId) & 0xFFFF);
}

void SetSize(TextureInfo& info, std::int32_t width, std::int32_t height) {
  info.width = width;
  info.height = height;
  // A width of 0 or less keeps aspect at 1 instead of dividing by zero. For example, 800 x 600
  // gives 0.75.
  info.aspect = width > 0 ? static_cast<float>(height) / static_cast<float>(width) : 1.0f;
}

}  // namespace

TextureLoader::TextureLoader(gfx::Device& device, std::shared_ptr<LibraryOpener> libraries)
    : device_(device), opener_(std::move(libraries)) {}

TextureLoader::~TextureLoader() {
  if (current == this) current = nullptr;
}

TextureLoader* TextureLoader::Current() {
  return current;
}

void TextureLoader::MakeCurrent() {
  current = this;
}

ResourceLibrary* TextureLoader::Library(const std::u16string& name) {
  // The map owns each opened library, so the pointers it hands out stay valid while the loader
  // lives.
  if (auto found = libraries_.find(name); found != libraries_.end()) return found->second.get();
  if (!opener_) return nullptr;
  ResourceLibraryPtr library = opener_->Open(name);
  if (!library) return nullptr;
  return libraries_.emplace(name, std::move(library)).first->second.get();
}

TextureInfo TextureLoader::CreateTextureFromMemory(std::span<const std::byte> bytes) {
  TextureInfo info;
  if (bytes.empty()) return info;
  gfx::PictureTexture picture = gfx::CreatePictureTexture(device_, bytes, 1);
  info.texture = std::move(picture.texture);
  SetSize(info, static_cast<std::int32_t>(picture.width), static_cast<std::int32_t>(picture.height));
  return info;
}

TextureInfo TextureLoader::CreateTexture(const DocFileData& file) {
  // A named file reaches neither Library nor any cache, so each call decodes its bytes again into
  // a texture of its own.
  if (!file.name.empty()) return CreateTextureFromMemory(std::span<const std::uint8_t>(file.bytes));

  const std::uint16_t id = ResourceIdOf(file);
  if (const ResourceLibrary* library = Library(file.libraryName)) {
    // Keyed by the library object, so two names that open the same object share entries.
    auto [slot, inserted] = libraryTextures_.try_emplace({library, id});
    if (inserted) {
      // Only the first call for a key decodes. Later calls return the stored result even when both
      // attempts failed and it has no texture and a 0 x 0 size.
      slot->second = CreateTextureFromMemory(library->Find(ResourceKind::Dds, id));
      if (!slot->second.texture)
        slot->second = CreateTextureFromMemory(std::span<const std::uint8_t>(file.bytes));
    }
    return slot->second;
  }

  // Used only while the library cannot be opened; once Library succeeds, the branch above takes
  // over with its own key.
  auto [slot, inserted] = fallbackTextures_.try_emplace({file.libraryName, id});
  if (inserted) {
    TextureInfo made = CreateTextureFromMemory(std::span<const std::uint8_t>(file.bytes));
    // A positive width marks success. Otherwise the entry has no texture but the preset size, so
    // aspect is 0.75.
    if (made.width > 0) {
      slot->second = std::move(made);
    } else {
      SetSize(slot->second, kPresetWidth, kPresetHeight);
    }
  }
  return slot->second;
}

gfx::TexturePtr TextureLoader::GetOwnTexture(std::uint32_t id) {
  // A missing picture is stored too, as null, so the program's library is not searched again for
  // that id.
  auto [slot, inserted] = ownTextures_.try_emplace(id);
  if (inserted) {
    if (const ResourceLibrary* program = Library(u"")) {
      const auto bytes = program->Find(ResourceKind::Dds, id);
      if (!bytes.empty()) slot->second = gfx::CreatePictureTexture(device_, bytes, 0).texture;
    }
  }
  return slot->second;
}

DocMesh TextureLoader::CreateMeshFromMemory(std::span<const std::byte> bytes, std::uint32_t vertexSize) {
  if (bytes.empty()) return {};
  return gfx::CreateXMesh(device_, bytes, vertexSize);
}

DocMesh TextureLoader::CreateMesh(const DocFileData& file, std::uint32_t vertexSize) {
  const std::uint16_t id = ResourceIdOf(file);
  const std::pair<std::u16string, std::uint16_t> key{file.libraryName, id};
  // Only meshes made from a library are stored, so a hit always comes from one.
  if (auto found = meshes_.find(key); found != meshes_.end()) return found->second.front();

  if (const ResourceLibrary* library = Library(file.libraryName)) {
    // Bytes the library lacks fall through to the embedded copy, which is never stored.
    const auto bytes = library->Find(ResourceKind::Dds, id);
    if (!bytes.empty()) {
      DocMesh mesh = CreateMeshFromMemory(bytes, vertexSize);
      meshes_[key].push_back(mesh);
      return mesh;
    }
  }
  // Made again for each record: embedded copies of one id may differ between documents.
  return CreateMeshFromMemory(std::span<const std::uint8_t>(file.bytes), vertexSize);
}

TextureInfo TextureLoader::FirstFrame(const DocTexture& texture) const {
  TextureInfo info;
  // An empty frame list leaves the texture null while the size and aspect are still copied.
  if (!texture.frames.empty()) info.texture = texture.frames.front();
  info.width = texture.width;
  info.height = texture.height;
  info.aspect = texture.aspect;
  return info;
}

}  // namespace resources
