// Reads described fields from a document stream.
#pragma once

#include "document/DS_IOF_Virtual.h"
#include "document/FieldVisitor.h"

class StreamFieldReader : public FieldVisitor {
 public:
  // How an empty stored string is taken: the player keeps the field's default (the document
  // format's rule); the scene tool reads it as empty so that it writes back what was stored.
  enum class EmptyStrings { KeepDefault, ReadAsEmpty };

  explicit StreamFieldReader(DS_IOF_Virtual& stream, EmptyStrings emptyStrings = EmptyStrings::KeepDefault)
      : stream_(stream), emptyStrings_(emptyStrings) {}

  bool Reading() const override { return true; }
  void Int(const char*, std::int32_t& value) override { stream_.ReadInt(&value); }
  void UInt(const char*, std::uint32_t& value) override { stream_.ReadUInt(&value); }
  void ULong(const char*, std::uint32_t& value) override { stream_.ReadULong(&value); }
  void Float(const char*, float& value) override { stream_.ReadFloat(&value); }
  void Bool(const char*, bool& value) override { stream_.ReadBool(&value); }
  void Int64(const char*, std::int64_t& value) override { stream_.ReadInt64(&value); }
  void Point(const char*, DocPoint& value) override { stream_.ReadPoint(&value); }
  void String(const char*, base::ds_string& value, EmptyText empty = EmptyText::KeepsValue) override;
  void Buffer(const char*, DocBuffer& value) override;
  void FileData(const char*, DocFileData& value) override;
  void BeginGroup(const char*) override {}
  void EndGroup() override {}
  std::int32_t BeginList(const char* name, std::int32_t count) override;
  void BeginItem() override {}
  void EndItem() override {}
  void EndList() override {}
  void ClassHeader(base::ds_string& className, std::int32_t& version) override;
  [[noreturn]] void Fail(const std::string& problem) override;

 private:
  DS_IOF_Virtual& stream_;
  EmptyStrings emptyStrings_;
};
