// The document's resources: the embedded copies of the pictures, frame times, other files and
// mask pictures, read as the document's second record, and at run time every device object
// made from them (textures, effects, meshes, fonts, mask targets), which links and mask keys
// look up.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "base/WideString.h"
#include "document/DescribedItem.h"
#include "document/DocBuffer.h"
#include "gfx/Effect.h"
#include "gfx/Font.h"
#include "resources/DocTexture.h"
#include "resources/LinkKey.h"
#include "resources/MaskKey.h"
#include "resources/ResourceLibrary.h"
#include "resources/TargetPair.h"
#include "resources/TextureLoader.h"

class DS_FileLink3;
class DS_ImageFileLink;
class FontMediaParam;

class DS_DocResManager : public DescribedClass<DS_DocResManager> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_DocResManager";
  static constexpr std::int32_t kVersion = 3;

  struct FileEntry {
    LinkKey key;
    std::vector<DocFileData> files;
  };
  struct FrameTimesEntry {
    LinkKey key;
    std::vector<float> secondsPerFrame;
  };
  struct MaskEntry {
    base::ds_string guid;  // the 38-character text form, as stored
    base::ds_string name;
    bool flag = true;
    DocBuffer picture;  // the mask picture's file bytes
  };

  DS_DocResManager();
  ~DS_DocResManager() override;
  DS_DocResManager(const DS_DocResManager&) = delete;
  DS_DocResManager& operator=(const DS_DocResManager&) = delete;

  // Version 1 ends after the frame times, version 2 after the other files; any other version
  // holds all four sections.
  void Describe(FieldVisitor& fields) override;

  // The manager of the loaded document, for everything that turns links into resources.
  static DS_DocResManager* Current();
  static void SetCurrent(std::unique_ptr<DS_DocResManager> manager);

  // After reading: makes the current texture loader on the render device (when there is one),
  // the textures of the embedded pictures and the mask textures, and moves the embedded files
  // to where lookups find them. The image files and masks are empty afterwards.
  void StartRuntime(std::shared_ptr<resources::LibraryOpener> libraries);

  // Lookups. Each returns what it made before; references stay valid while the manager lives.
  // A library link's picture comes from the library when it has it, else from the embedded
  // copy, and is tried once; a file link yields only what the document embeds.
  DocTexture& GetTexture(const DS_FileLink3& link);
  // The first frame of a linked picture through the current manager: null without a manager,
  // for a link that names no file, or when the file gave no picture.
  static gfx::TexturePtr CurrentFirstFrame(const DS_FileLink3& link);
  std::vector<DocTexture> GetTextures(std::span<const DS_ImageFileLink> links);
  // Frame times and frames from a library's frame package.
  DocTexture& GetTexturePackage(const DS_FileLink3& link);
  // The embedded effect file, else the library's RCDATA; null when it does not compile.
  gfx::EffectPtr GetEffect(const DS_FileLink3& link);
  resources::DocMesh& GetMesh(const DS_FileLink3& link, std::uint32_t vertexSize);
  // The first embedded (or library) file of the link; null when there is none.
  const DocFileData* GetFileData(const DS_FileLink3& link);
  // A new font at every call; the one made before under the key is let go.
  gfx::FontPtr GetFont(const MaskKey& key, const FontMediaParam& font);
  // 512 x 512, starting from the key's mask picture. An owner may make it again at another
  // size (TargetPair::Create); after a device reset it comes back at the size last asked for.
  resources::TargetPair& GetMaskTarget(const MaskKey& key);
  // A target of its own size under the key (a text box): made at that size when the key has
  // none yet, and remade at it after every device reset.
  resources::TargetPair& GetSizedTarget(const MaskKey& key, std::uint32_t width, std::uint32_t height);
  gfx::TexturePtr& MaskTexture(const MaskKey& key);
  DS_ImageFileLink& ImportFileData(const DocFileData& file, DS_ImageFileLink& target);
  DS_ImageFileLink& ImportFileDataList(const std::vector<float>& times, std::span<const DocFileData> files,
                                       DS_ImageFileLink& target);

  // Default-pool objects go before the device is reset and come back after it.
  void OnDeviceLost();
  void OnDeviceReset();
  // The link's embedded files and frame times go back into the stored sections.
  void KeepForWriting(const DS_FileLink3& link);

  resources::TextureLoader* Loader() { return loader_.get(); }

  std::vector<FileEntry> imageFiles;
  std::vector<FrameTimesEntry> frameTimes;
  std::vector<FileEntry> otherFiles;
  std::vector<MaskEntry> masks;

 private:
  static constexpr std::uint32_t kMaskTargetSize = 512;

  // Bytes of a library resource for a link whose document holds no copy.
  void FetchFromLibrary(const LinkKey& key, resources::ResourceKind kind);
  void SetFrames(DocTexture& texture, std::span<const DocFileData> files);

  std::unique_ptr<resources::TextureLoader> loader_;
  gfx::Device* device_ = nullptr;
  std::map<LinkKey, DocTexture> textures_;
  std::map<LinkKey, resources::DocMesh> meshes_;
  std::map<MaskKey, resources::TargetPair> maskTargets_;
  struct TargetSize {
    std::uint32_t width = 0, height = 0;
  };
  std::map<MaskKey, TargetSize> targetSizes_;  // targets not of the mask size
  std::map<LinkKey, gfx::EffectPtr> effects_;
  std::map<MaskKey, gfx::FontPtr> fonts_;
  std::map<LinkKey, std::vector<DocFileData>> fileData_;
  std::map<MaskKey, gfx::TexturePtr> maskTextures_;
};
