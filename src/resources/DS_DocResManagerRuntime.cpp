// The resource manager at run time: device objects made from links and mask keys, and the
// embedded files they are made from.
#include <algorithm>
#include <string_view>

#include "document/DS_IOF_R.h"
#include "document/DocumentError.h"
#include "parameters/FontMediaParam.h"
#include "resources/DS_DocResManager.h"
#include "resources/DS_FileLink3.h"
#include "resources/DS_ImageFileLink.h"
#include "resources/RenderDevice.h"

using resources::ResourceKind;

namespace {

// Only these two link kinds may take their bytes from a resource library.
bool IsLibraryOrOwnModule(const LinkKey& key) {
  return key.Kind() == resources::LinkKind::Library || key.Kind() == resources::LinkKind::OwnModule;
}

// A file record that names a library resource and holds no bytes: the resource id is the key's
// stamp cut to 32 bits.
DocFileData LibraryRecord(const LinkKey& key) {
  DocFileData file;
  file.resourceId = static_cast<std::int32_t>(key.stamp);
  file.libraryName = key.name;
  return file;
}

// Replaces the entry of the key, or inserts it where the key order puts it.
template <class Entry, class Value>
void StoreEntry(std::vector<Entry>& entries, const LinkKey& key, Value value, Value Entry::* member) {
  // Needs `entries` sorted by key; inserting at the lower bound keeps them sorted. Example: with
  // keys A and C, storing B inserts it between them, and storing C again overwrites C's value.
  auto place = std::lower_bound(entries.begin(), entries.end(), key,
                                [](const Entry& entry, const LinkKey& k) { return entry.key < k; });
  if (place == entries.end() || place->key != key) place = entries.insert(place, Entry{key, {}});
  (*place).*member = std::move(value);
}

}  // namespace

DS_DocResManager::DS_DocResManager() = default;

// Device-dependent effects, mask targets and fonts let go of their device state before the loader
// goes.
DS_DocResManager::~DS_DocResManager() {
  OnDeviceLost();
  loader_.reset();
}

void DS_DocResManager::StartRuntime(std::shared_ptr<resources::LibraryOpener> libraries) {
  device_ = resources::RenderDevice();
  // An earlier loader goes even when there is no device; without a device every frame below stays
  // null.
  loader_.reset();
  if (device_) {
    loader_ = std::make_unique<resources::TextureLoader>(*device_, std::move(libraries));
    loader_->MakeCurrent();
  }

  // Pictures: the first entry of a key counts, as does its first frame-times entry.
  std::map<LinkKey, std::vector<DocFileData>> pictures;
  // try_emplace moves nothing when the key is already there, so the first entry of a duplicated
  // key wins, and the cleared list is left with no files.
  for (FileEntry& entry : imageFiles) pictures.try_emplace(entry.key, std::move(entry.files));
  std::map<LinkKey, const std::vector<float>*> times;
  for (const FrameTimesEntry& entry : frameTimes) times.try_emplace(entry.key, &entry.secondsPerFrame);
  for (const auto& [key, files] : pictures) {
    fileData_[key] = files;
    DocTexture& texture = textures_[key];
    SetFrames(texture, files);
    // A single picture keeps no frame times, even when its key has a frame-times entry.
    if (files.size() > 1) {
      if (auto found = times.find(key); found != times.end()) texture.frameTimes = *found->second;
    }
  }
  imageFiles.clear();

  // Keys already filled from the pictures keep their picture files; otherFiles is not cleared.
  for (const FileEntry& entry : otherFiles) fileData_.try_emplace(entry.key, entry.files);

  std::map<MaskKey, const DocBuffer*> maskPictures;
  // The first mask of a key wins. The pointers into `masks` are used before the clear below, while
  // they are still valid.
  for (const MaskEntry& mask : masks) {
    maskPictures.try_emplace(MaskKey::FromStored(mask.guid, mask.name, mask.flag), &mask.picture);
  }
  for (const auto& [key, picture] : maskPictures) {
    gfx::TexturePtr& slot = maskTextures_[key];
    // The slot is made even without a loader, so MaskTexture finds the key holding null.
    slot = loader_ ? loader_->CreateTextureFromMemory(std::span<const std::uint8_t>(picture->bytes)).texture
                   : nullptr;
  }
  masks.clear();
}

// One slot per file, null until loaded; width, height and aspect end up as those of the last file
// loaded.
void DS_DocResManager::SetFrames(DocTexture& texture, std::span<const DocFileData> files) {
  texture.frames.assign(files.size(), nullptr);
  if (!loader_) return;
  for (std::size_t i = 0; i < files.size(); ++i) {
    resources::TextureInfo info = loader_->CreateTexture(files[i]);
    texture.frames[i] = std::move(info.texture);
    texture.width = info.width;
    texture.height = info.height;
    texture.aspect = info.aspect;
  }
}

// `frames` not empty means loaded before, even when its one texture is null, so a library load is
// tried only once; without a loader nothing is tried and a later call tries again.
DocTexture& DS_DocResManager::GetTexture(const DS_FileLink3& link) {
  const LinkKey& key = link.Key();
  DocTexture& texture = textures_[key];
  if (!texture.frames.empty()) return texture;
  // Also makes an empty file list for the key, which GetFileData then sees.
  std::vector<DocFileData>& files = fileData_[key];
  if (!IsLibraryOrOwnModule(key) || !loader_) return texture;

  files.push_back(LibraryRecord(key));
  SetFrames(texture, std::span(&files.back(), 1));
  return texture;
}

std::vector<DocTexture> DS_DocResManager::GetTextures(std::span<const DS_ImageFileLink> links) {
  std::vector<DocTexture> textures;
  textures.reserve(links.size());
  // Each DocTexture is copied into the result; later changes to the stored ones do not reach it.
  for (const DS_ImageFileLink& link : links) textures.push_back(GetTexture(link));
  return textures;
}

gfx::TexturePtr DS_DocResManager::CurrentFirstFrame(const DS_FileLink3& link) {
  DS_DocResManager* manager = Current();
  // An empty name returns before any map entry is made.
  if (!manager || link.Name().empty()) return nullptr;
  const DocTexture& texture = manager->GetTexture(link);
  return texture.frames.empty() ? nullptr : texture.frames.front();
}

DocTexture& DS_DocResManager::GetTexturePackage(const DS_FileLink3& link) {
  const LinkKey& key = link.Key();
  DocTexture& texture = textures_[key];
  // The package reads as an int count with that many floats, then an int count with that many file
  // records.
  if (!texture.frames.empty() || !loader_) return texture;
  const resources::ResourceLibrary* library = loader_->Library(key.name);
  if (!library) return texture;
  const auto package = library->Find(ResourceKind::Dds, key.ResourceId());
  if (package.empty()) return texture;

  // A package that does not read to its end of files is taken as missing.
  std::vector<float> secondsPerFrame;
  std::vector<DocFileData> files;
  try {
    ResourceBuffer buffer(reinterpret_cast<const std::uint8_t*>(package.data()), package.size());
    DS_IOF_R<ResourceBuffer> stream(&buffer);
    std::int32_t count = 0;
    stream.ReadInt(&count);
    // A negative count reads as zero: -3 gives no frame times.
    stream.CheckCount(static_cast<std::uint32_t>(std::max(count, 0)), 4);
    secondsPerFrame.resize(static_cast<std::size_t>(std::max(count, 0)));
    for (float& seconds : secondsPerFrame) stream.ReadFloat(&seconds);
    stream.ReadInt(&count);
    stream.CheckCount(static_cast<std::uint32_t>(std::max(count, 0)), 4);
    files.resize(static_cast<std::size_t>(std::max(count, 0)));
    for (DocFileData& file : files) stream.ReadFileData(&file);
  } catch (const DocumentError&) {
    return texture;
  }

  texture.frameTimes = std::move(secondsPerFrame);
  std::vector<DocFileData>& data = fileData_[key];
  // The package's files are appended after any the key already has.
  data.insert(data.end(), files.begin(), files.end());
  SetFrames(texture, files);
  return texture;
}

// Adds the record even without a loader or library, so the key's list is never empty afterwards;
// its bytes stay empty when the library is missing or lacks the resource. GetEffect and GetMesh
// rely on this for back() and front().
void DS_DocResManager::FetchFromLibrary(const LinkKey& key, ResourceKind kind) {
  std::vector<DocFileData>& files = fileData_[key];
  if (!files.empty()) return;
  DocFileData& file = files.emplace_back(LibraryRecord(key));
  if (!loader_) return;
  if (const resources::ResourceLibrary* library = loader_->Library(key.name)) {
    const auto bytes = library->Find(kind, key.ResourceId());
    const auto* first = reinterpret_cast<const std::uint8_t*>(bytes.data());
    file.bytes.assign(first, first + bytes.size());
  }
}

gfx::EffectPtr DS_DocResManager::GetEffect(const DS_FileLink3& link) {
  const LinkKey& key = link.Key();
  // A cached null effect is not returned: compiling is tried again, from the same bytes, since the
  // files are fetched only once.
  if (auto found = effects_.find(key); found != effects_.end() && found->second) return found->second;
  FetchFromLibrary(key, ResourceKind::RcData);
  // The last file of the key, which for an embedded effect may be any of several.
  const std::vector<std::uint8_t>& bytes = fileData_[key].back().bytes;
  gfx::EffectPtr effect;
  if (device_ && !bytes.empty()) {
    effect =
        device_->CreateEffect(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  effects_[key] = effect;
  return effect;
}

resources::DocMesh& DS_DocResManager::GetMesh(const DS_FileLink3& link, std::uint32_t vertexSize) {
  const LinkKey& key = link.Key();
  resources::DocMesh& mesh = meshes_[key];
  // A mesh with no vertices is made again on every call.
  if (mesh.vertexCount > 0 || !loader_) return mesh;
  FetchFromLibrary(key, ResourceKind::Dds);
  mesh =
      loader_->CreateMeshFromMemory(std::span<const std::uint8_t>(fileData_[key].front().bytes), vertexSize);
  return mesh;
}

const DocFileData* DS_DocResManager::GetFileData(const DS_FileLink3& link) {
  const LinkKey& key = link.Key();
  std::vector<DocFileData>& files = fileData_[key];
  // Only a Library link is fetched here; an own-module link with no embedded file gives null.
  if (files.empty() && key.Kind() == resources::LinkKind::Library) FetchFromLibrary(key, ResourceKind::Dds);
  return files.empty() ? nullptr : &files.front();
}

gfx::FontPtr DS_DocResManager::GetFont(const MaskKey& key, const FontMediaParam& font) {
  gfx::FontPtr& slot = fonts_[key];
  // The previous font goes first; without a device the slot stays null.
  slot.reset();
  if (device_) slot = device_->CreateTextFont({font.height, font.weight, font.italic != 0, font.faceName});
  return slot;
}

resources::TargetPair& DS_DocResManager::GetMaskTarget(const MaskKey& key) {
  // The first call for a key decides: this and GetSizedTarget share one map, and an existing
  // target is returned whatever its size.
  if (auto found = maskTargets_.find(key); found != maskTargets_.end()) return found->second;
  resources::TargetPair& pair = maskTargets_[key];
  if (device_) {
    auto mask = maskTextures_.find(key);
    pair.CreateFromMask(*device_, mask != maskTextures_.end() ? mask->second.get() : nullptr, kMaskTargetSize,
                        kMaskTargetSize);
  }
  return pair;
}

resources::TargetPair& DS_DocResManager::GetSizedTarget(const MaskKey& key, std::uint32_t width,
                                                        std::uint32_t height) {
  if (auto found = maskTargets_.find(key); found != maskTargets_.end()) return found->second;
  resources::TargetPair& pair = maskTargets_[key];
  // The size is kept even when zero or without a device; OnDeviceReset then leaves such a target
  // unmade.
  targetSizes_[key] = {width, height};
  if (device_ && width > 0 && height > 0) pair.Create(*device_, width, height);
  return pair;
}

gfx::TexturePtr& DS_DocResManager::MaskTexture(const MaskKey& key) {
  return maskTextures_[key];
}

DS_ImageFileLink& DS_DocResManager::ImportFileData(const DocFileData& file, DS_ImageFileLink& target) {
  // The key comes from a link made of the file; a key that has files keeps them, but its frames
  // are always replaced by this one file.
  const LinkKey key = DS_FileLink3(file).Key();
  std::vector<DocFileData>& files = fileData_[key];
  if (files.empty()) files.push_back(file);
  SetFrames(textures_[key], std::span(&file, 1));
  target.SetKeyQuietly(key);
  return target;
}

DS_ImageFileLink& DS_DocResManager::ImportFileDataList(const std::vector<float>& times,
                                                       std::span<const DocFileData> files,
                                                       DS_ImageFileLink& target) {
  // An empty list leaves the target's key unchanged.
  if (files.empty()) return target;
  const LinkKey key = DS_FileLink3(files.front()).Key();
  DocTexture& texture = textures_[key];
  // A key that already has frames keeps its frames, times and files; only the target's key is set.
  if (texture.frames.empty()) {
    SetFrames(texture, files);
    std::vector<DocFileData>& data = fileData_[key];
    data.insert(data.end(), files.begin(), files.end());
    texture.frameTimes = times;
  }
  target.SetKeyQuietly(key);
  return target;
}

void DS_DocResManager::OnDeviceLost() {
  for (auto& [key, effect] : effects_) {
    if (effect) effect->OnLostDevice();
  }
  // Mask targets are released outright; OnDeviceReset makes them again.
  for (auto& [key, pair] : maskTargets_) pair.Release();
  for (auto& [key, font] : fonts_) {
    if (font) font->OnLostDevice();
  }
}

void DS_DocResManager::OnDeviceReset() {
  for (auto& [key, effect] : effects_) {
    if (effect) effect->OnResetDevice();
  }
  // Without a device the targets stay released, while effects and fonts are still reset.
  if (device_) {
    for (auto& [key, pair] : maskTargets_) {
      // Targets from GetSizedTarget come back at their recorded size, never from the mask picture.
      if (auto sized = targetSizes_.find(key); sized != targetSizes_.end()) {
        if (sized->second.width > 0 && sized->second.height > 0)
          pair.Create(*device_, sized->second.width, sized->second.height);
        continue;
      }
      // A target its owner made at another size (the lightning's, at the back buffer's) comes
      // back at that size.
      const bool requested = pair.requestedWidth() > 0 && pair.requestedHeight() > 0;
      auto mask = maskTextures_.find(key);
      pair.CreateFromMask(*device_, mask != maskTextures_.end() ? mask->second.get() : nullptr,
                          requested ? pair.requestedWidth() : kMaskTargetSize,
                          requested ? pair.requestedHeight() : kMaskTargetSize);
    }
  }
  for (auto& [key, font] : fonts_) {
    if (font) font->OnResetDevice();
  }
}

void DS_DocResManager::KeepForWriting(const DS_FileLink3& link) {
  const LinkKey& key = link.Key();
  // A link that names nothing stores nothing.
  if (key.name.empty()) return;
  // Frame times are stored only when there are some; StoreEntry takes a copy, so the runtime maps
  // keep theirs.
  if (auto texture = textures_.find(key); texture != textures_.end() && !texture->second.frameTimes.empty()) {
    StoreEntry(frameTimes, key, texture->second.frameTimes, &FrameTimesEntry::secondsPerFrame);
  }
  if (auto files = fileData_.find(key); files != fileData_.end()) {
    StoreEntry(imageFiles, key, files->second, &FileEntry::files);
  }
}
