// Every document class describes its stored fields once, in stream order, through a
// FieldVisitor. The visitor decides what a field means: read it from a document, write it, or
// convert it to and from a scene file. Describing code looks like
//   void Describe(FieldVisitor& fields) {
//     fields.UInt("fadeIn", fadeIn);
//     if (fields.Version() >= 2) { ... }
//   }
// Structure (groups, lists, class headers) has no bytes of its own except where the document
// stores them (list counts, class names and versions).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/WideString.h"
#include "document/DocBuffer.h"

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  // True when the visitor fills the values (a reader); false when it only looks at them.
  virtual bool Reading() const = 0;

  // Values. Readers assign them, writers store them. A name may be null for the value of a
  // list item that is a bare value.
  virtual void Int(const char* name, std::int32_t& value) = 0;
  virtual void UInt(const char* name, std::uint32_t& value) = 0;
  virtual void ULong(const char* name, std::uint32_t& value) = 0;
  virtual void Float(const char* name, float& value) = 0;
  virtual void Bool(const char* name, bool& value) = 0;
  virtual void Int64(const char* name, std::int64_t& value) = 0;
  virtual void Point(const char* name, DocPoint& value) = 0;
  // What an empty stored text does to the field: most fields keep their value (the document
  // format's rule for strings); a link's name takes it (an empty name means the program's own
  // resources).
  enum class EmptyText { KeepsValue, Replaces };
  virtual void String(const char* name, base::ds_string& value, EmptyText empty = EmptyText::KeepsValue) = 0;
  virtual void Buffer(const char* name, DocBuffer& value) = 0;
  virtual void FileData(const char* name, DocFileData& value) = 0;

  // Fields that belong together (a link's name and stamp); only scene files show the group.
  virtual void BeginGroup(const char* name) = 0;
  virtual void EndGroup() = 0;

  // A counted list: given the number of items held (writers), returns the number of items to
  // visit (readers: the stored count, none when it is 0 or less). Each item sits between
  // BeginItem and EndItem.
  virtual std::int32_t BeginList(const char* name, std::int32_t count) = 0;
  virtual void BeginItem() = 0;
  virtual void EndItem() = 0;
  virtual void EndList() = 0;

  // The class header that opens a record. On entry the class's own name and current version;
  // readers replace them with the stored ones.
  virtual void ClassHeader(base::ds_string& className, std::int32_t& version) = 0;

  // A record read by class name (`kind` "slide", "layer" or "constructor") is about to be
  // visited; `defaultClass` is the class of the object already in its place, if any. A visitor
  // that returns true stands in for the whole record, which is then left as it is: a schema
  // names every class of the kind at once, a checker skips a record of an unknown class and
  // goes on with the rest.
  virtual bool TakesRecordByName(std::string_view /*kind*/, std::u16string_view /*defaultClass*/) {
    return false;
  }

  // Stops with an error that says where in the source the problem is (a byte offset in a
  // document, a path in a scene file).
  [[noreturn]] virtual void Fail(const std::string& problem) = 0;

  // The version of the record being visited, for the fields that later versions added.
  std::int32_t Version() const { return versions_.empty() ? 0 : versions_.back(); }
  void PushVersion(std::int32_t version) { versions_.push_back(version); }
  void PopVersion() { versions_.pop_back(); }

 private:
  std::vector<std::int32_t> versions_;
};
