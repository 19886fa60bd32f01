// Records the shape of described fields as they would stand in a scene file: which fields an
// object has, their kinds of value and defaults, lists, groups, class headers, and the records
// that may be of any class of their kind. One walk follows each record at one version; walks
// at several versions are merged to tell which version adds or drops a field.
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "document/FieldVisitor.h"

namespace scene {

struct SchemaNode;

struct SchemaProperty {
  std::string name;
  std::unique_ptr<SchemaNode> node;
  std::set<std::int32_t> versions;  // the versions of the enclosing record that have the field
};

struct SchemaNode {
  enum class Kind { Unknown, Value, Object, List, AnyClass };
  Kind kind = Kind::Unknown;
  nlohmann::ordered_json value;  // Value: the schema of the value, with its default
  bool varyingDefault = false;   // Value: each new object has a value of its own

  // Object: the fields in stream order, and the versions of the enclosing record (its own,
  // when the object is a record) under which the object was visited.
  std::vector<SchemaProperty> properties;
  std::set<std::int32_t> versions;
  bool record = false;  // opens with a class header
  std::string className;
  std::int32_t currentVersion = 0;

  std::unique_ptr<SchemaNode> items;  // List

  std::string recordKind;    // AnyClass: the kind of record
  std::string defaultClass;  // AnyClass: the class a scene may leave unnamed, if any

  SchemaProperty* Find(const std::string& name);
};

// Adds what `from` knows to `into`: fields `into` lacks (in stream order), the versions of
// both, and the newer value where they differ (walks are merged oldest first). A default that
// differs between walks is dropped.
void MergeSchema(SchemaNode& into, const SchemaNode& from);

class SchemaVisitor : public FieldVisitor {
 public:
  // Records are visited at `versionCap`, or at their current version when that is lower.
  SchemaVisitor(SchemaNode& root, std::int32_t versionCap);

  // Whether some record had a newer version than this walk's cap.
  bool Capped() const { return capped_; }

  bool Reading() const override { return true; }
  void Int(const char* name, std::int32_t& value) override;
  void UInt(const char* name, std::uint32_t& value) override;
  void ULong(const char* name, std::uint32_t& value) override { UInt(name, value); }
  void Float(const char* name, float& value) override;
  void Bool(const char* name, bool& value) override;
  void Int64(const char* name, std::int64_t& value) override;
  void Point(const char* name, DocPoint& value) override;
  void String(const char* name, base::ds_string& value, EmptyText empty = EmptyText::KeepsValue) override;
  void Buffer(const char* name, DocBuffer& value) override;
  void FileData(const char* name, DocFileData& value) override;
  void BeginGroup(const char* name) override;
  void EndGroup() override;
  std::int32_t BeginList(const char* name, std::int32_t count) override;
  void BeginItem() override;
  void EndItem() override;
  void EndList() override;
  void ClassHeader(base::ds_string& className, std::int32_t& version) override;
  bool TakesRecordByName(std::string_view kind, std::u16string_view defaultClass) override;
  [[noreturn]] void Fail(const std::string& problem) override;

 private:
  struct Level {
    SchemaNode* node;
    std::int32_t version;  // of the enclosing record
  };

  // The node of a field of the current object (the current node itself for a bare value).
  SchemaNode& Field(const char* name);
  void SetValue(const char* name, nlohmann::ordered_json schema);
  void Enter(SchemaNode& node);
  void Leave();

  std::vector<Level> levels_;
  std::int32_t versionCap_;
  bool capped_ = false;
};

}  // namespace scene
