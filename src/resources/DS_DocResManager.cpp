// The resource manager's stored sections and the process-wide current manager.
#include "resources/DS_DocResManager.h"

namespace {

// A function-local static, so the holder exists from its first use whatever the order of static
// initialisation.
std::unique_ptr<DS_DocResManager>& CurrentManager() {
  static std::unique_ptr<DS_DocResManager> manager;
  return manager;
}

// Every section writes its key as the name, then the stamp, and reads it in that same order.
void DescribeKey(FieldVisitor& fields, LinkKey& key) {
  fields.String("name", key.name, FieldVisitor::EmptyText::Replaces);
  fields.Int64("stamp", key.stamp);
}

void DescribeFileEntries(FieldVisitor& fields, const char* name,
                         std::vector<DS_DocResManager::FileEntry>& entries) {
  document::DescribeList(fields, name, entries, [&](DS_DocResManager::FileEntry& entry) {
    DescribeKey(fields, entry.key);
    document::DescribeList(fields, "files", entry.files,
                           [&](DocFileData& file) { fields.FileData(nullptr, file); });
  });
}

}  // namespace

// The same visitor pass reads or writes, so the section order below is the stored order and must
// not change.
void DS_DocResManager::Describe(FieldVisitor& fields) {
  DescribeFileEntries(fields, "imageFiles", imageFiles);
  document::DescribeList(fields, "frameTimes", frameTimes, [&](FrameTimesEntry& entry) {
    DescribeKey(fields, entry.key);
    document::DescribeList(fields, "secondsPerFrame", entry.secondsPerFrame,
                           [&](float& seconds) { fields.Float(nullptr, seconds); });
  });
  const std::int32_t version = fields.Version();
  if (version == 1) return;
  DescribeFileEntries(fields, "otherFiles", otherFiles);
  if (version == 2) return;
  // Each mask holds its guid text, name, flag and picture bytes, in that order.
  document::DescribeList(fields, "masks", masks, [&](MaskEntry& mask) {
    fields.String("guid", mask.guid);
    fields.String("name", mask.name);
    fields.Bool("flag", mask.flag);
    fields.Buffer("picture", mask.picture);
  });
}

DS_DocResManager* DS_DocResManager::Current() {
  return CurrentManager().get();
}

// Assigning destroys the previous manager, whose destructor lets its device objects go; references
// taken from it dangle afterwards.
void DS_DocResManager::SetCurrent(std::unique_ptr<DS_DocResManager> manager) {
  CurrentManager() = std::move(manager);
}
