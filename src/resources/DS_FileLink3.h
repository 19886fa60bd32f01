// A link to one resource (picture, effect, mesh, sound) by name and stamp. Its stored form is
// its field description (resources::DescribeLink).
#pragma once

#include <cstdint>

#include "base/WideString.h"
#include "document/DocBuffer.h"
#include "parameters/MediaParam.h"
#include "resources/LinkKey.h"
#include "resources/RunningNumber.h"

// A parameter, so an owner can bind an operation to it.
class DS_FileLink3 : public MediaParam {
 public:
  DS_FileLink3() = default;
  DS_FileLink3(base::ds_string name, std::int64_t stamp);
  explicit DS_FileLink3(LinkKey key);
  // A file with a resource id links to that resource of its library; any other file to its own
  // name with the next running number as stamp.
  explicit DS_FileLink3(const DocFileData& file,
                        resources::RunningNumber& numbers = resources::RunningNumber::ProcessWide());
  // Copies name and stamp only.
  DS_FileLink3(const DS_FileLink3& other);

  const LinkKey& Key() const { return key_; }
  const base::ds_string& Name() const { return key_.name; }
  std::int64_t Stamp() const { return key_.stamp; }
  base::ds_string Extension() const { return key_.Extension(); }
  resources::LinkKind Kind() const { return key_.Kind(); }
  std::uint16_t ResourceId() const { return key_.ResourceId(); }

  // Nothing happens for an equal key; otherwise every observer but `source` is told.
  void SetKey(const LinkKey& key, MediaControl* source);
  void SetKeyQuietly(const LinkKey& key) { key_ = key; }

 private:
  LinkKey key_;
};
