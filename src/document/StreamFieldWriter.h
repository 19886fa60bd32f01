// Writes described fields to a document stream, in the order the reader takes them back.
#pragma once

#include <stdexcept>

#include "document/DS_IOF_Virtual.h"
#include "document/FieldVisitor.h"

// Every field goes straight to the stream. Names are ignored, and groups and items write no bytes.
class StreamFieldWriter : public FieldVisitor {
 public:
  explicit StreamFieldWriter(DS_IOF_Virtual& stream) : stream_(stream) {}

  // The writer reports false, so DescribeList keeps the list as it is and DescribeRecordByName
  // does not replace the object.
  bool Reading() const override { return false; }
  void Int(const char*, std::int32_t& value) override { stream_.WriteInt(&value); }
  void UInt(const char*, std::uint32_t& value) override { stream_.WriteUInt(&value); }
  void ULong(const char*, std::uint32_t& value) override { stream_.WriteULong(&value); }
  void Float(const char*, float& value) override { stream_.WriteFloat(&value); }
  void Bool(const char*, bool& value) override { stream_.WriteBool(&value); }
  void Int64(const char*, std::int64_t& value) override { stream_.WriteInt64(&value); }
  void Point(const char*, DocPoint& value) override { stream_.WritePoint(&value); }
  // EmptyText only affects reading, so an empty string is written as an empty string.
  void String(const char*, base::ds_string& value, EmptyText = EmptyText::KeepsValue) override {
    stream_.WriteString(&value);
  }
  void Buffer(const char*, DocBuffer& value) override { stream_.WriteBuffer(&value); }
  void FileData(const char*, DocFileData& value) override { stream_.WriteFileData(&value); }
  void BeginGroup(const char*) override {}
  void EndGroup() override {}
  // The count is written as a 4-byte int ahead of the items and returned unchanged, so every held
  // item is visited.
  std::int32_t BeginList(const char*, std::int32_t count) override {
    stream_.WriteInt(&count);
    return count;
  }
  void BeginItem() override {}
  void EndItem() override {}
  void EndList() override {}
  // A failure while writing, such as a missing object in DescribeRecordByName, is a programming
  // error. It has no byte offset, so it throws std::logic_error rather than DocumentError.
  [[noreturn]] void Fail(const std::string& problem) override { throw std::logic_error(problem); }
  // The name and then the version, the same order StreamFieldReader::ClassHeader reads them in.
  void ClassHeader(base::ds_string& className, std::int32_t& version) override {
    stream_.WriteString(&className);
    stream_.WriteInt(&version);
  }

 private:
  // The stream is not owned, so it must outlive the writer.
  DS_IOF_Virtual& stream_;
};
