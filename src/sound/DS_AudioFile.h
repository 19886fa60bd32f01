// One background-audio file carried in the document: the name the editor stored and the
// embedded file whose name is the path playback opens.
#pragma once

#include "base/WideString.h"
#include "document/DescribedItem.h"
#include "document/DocBuffer.h"

class DS_AudioFile : public DescribedClass<DS_AudioFile> {
 public:
  static constexpr std::u16string_view kClassName = u"DS_AudioFile";
  static constexpr std::int32_t kVersion = 1;

  void Describe(FieldVisitor& fields) override {
    fields.String("fileName", fileName);
    fields.Buffer("file", file);
  }

  base::ds_string fileName;
  DocBuffer file;
};
