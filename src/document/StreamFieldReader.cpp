// Reading described fields from a document stream.
#include "document/StreamFieldReader.h"

void StreamFieldReader::String(const char*, base::ds_string& value) {
  if (emptyStrings_ == EmptyStrings::ReadAsEmpty) value.clear();
  stream_.ReadString(&value);
}

void StreamFieldReader::Buffer(const char*, DocBuffer& value) {
  if (emptyStrings_ == EmptyStrings::ReadAsEmpty) value = DocBuffer{};
  stream_.ReadBuffer(&value);
}

void StreamFieldReader::FileData(const char*, DocFileData& value) {
  if (emptyStrings_ == EmptyStrings::ReadAsEmpty) value = DocFileData{};
  stream_.ReadFileData(&value);
}

std::int32_t StreamFieldReader::BeginList(const char*, std::int32_t) {
  std::int32_t count = 0;
  stream_.ReadInt(&count);
  return count > 0 ? count : 0;
}

void StreamFieldReader::ClassHeader(base::ds_string& className, std::int32_t& version) {
  String(nullptr, className);
  stream_.ReadInt(&version);
}
