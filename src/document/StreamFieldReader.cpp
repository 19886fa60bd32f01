// Reading described fields from a document stream.
#include "document/StreamFieldReader.h"

#include "document/BoundedStream.h"
#include "document/DocumentError.h"

void StreamFieldReader::String(const char*, base::ds_string& value, EmptyText empty) {
  if (emptyStrings_ == EmptyStrings::ReadAsEmpty || empty == EmptyText::Replaces) value.clear();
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
  if (count <= 0) return 0;
  // Every item of a document list takes at least four bytes, so a count that cannot fit in
  // what is left stops here, before anything is made for it.
  document::CheckCount(stream_, static_cast<std::uint32_t>(count), 4);
  return count;
}

void StreamFieldReader::ClassHeader(base::ds_string& className, std::int32_t& version) {
  String(nullptr, className, EmptyText::Replaces);
  stream_.ReadInt(&version);
}

void StreamFieldReader::Fail(const std::string& problem) {
  throw DocumentError(problem, document::StreamOffset(stream_));
}
