// The document's resources: the embedded copies of the pictures, frame times, other files and
// mask pictures, read as the document's second record. This is its document form, kept in
// stream order; the device resources made from it come with the manager's runtime.
#pragma once

#include <memory>
#include <vector>

#include "base/WideString.h"
#include "document/DescribedItem.h"
#include "document/DocBuffer.h"
#include "resources/LinkKey.h"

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

  // Version 1 ends after the frame times, version 2 after the other files; any other version
  // holds all four sections.
  void Describe(FieldVisitor& fields) override;

  // The manager of the loaded document, for everything that turns links into resources.
  static DS_DocResManager* Current();
  static void SetCurrent(std::unique_ptr<DS_DocResManager> manager);

  std::vector<FileEntry> imageFiles;
  std::vector<FrameTimesEntry> frameTimes;
  std::vector<FileEntry> otherFiles;
  std::vector<MaskEntry> masks;
};
