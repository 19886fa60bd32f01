// Construction and change of a link.
#include "resources/DS_FileLink3.h"

#include <utility>

namespace {

// Only a file without a resource id takes a running number. From a fresh counter, two such files
// get stamps 0 and 1, while a file with id 5 gets its library's name and stamp 5.
LinkKey KeyOfEmbeddedFile(const DocFileData& file, resources::RunningNumber& numbers) {
  if (file.resourceId != 0) return {file.libraryName, file.resourceId};
  return {file.name, numbers.Next()};
}

}  // namespace

DS_FileLink3::DS_FileLink3(base::ds_string name, std::int64_t stamp) : key_{std::move(name), stamp} {}

DS_FileLink3::DS_FileLink3(LinkKey key) : key_(std::move(key)) {}

DS_FileLink3::DS_FileLink3(const DocFileData& file, resources::RunningNumber& numbers)
    : key_(KeyOfEmbeddedFile(file, numbers)) {}

DS_FileLink3::DS_FileLink3(const DS_FileLink3& other) : MediaParam(other), key_(other.key_) {}

void DS_FileLink3::SetKey(const LinkKey& key, MediaControl* source) {
  // An equal key returns before assigning, so observers hear only of real changes.
  if (key == key_) return;
  key_ = key;
  NotifyChanged(source);
}
