// Passes every described field from a source visitor to a sink visitor: a scene file read
// into document bytes, or document bytes shown as a scene file. The values travel through the
// object being described, which serves as the scaffold.
#pragma once

#include <cstdlib>

#include "document/FieldVisitor.h"

// Each call goes to the source first, which assigns the value in the described object. The sink
// then takes that same value from the object.
class FieldTee : public FieldVisitor {
 public:
  FieldTee(FieldVisitor& source, FieldVisitor& sink) : source_(source), sink_(sink) {}

  // The tee reports true so that describing code clears lists, adds items and creates registry
  // objects as the source's values arrive.
  bool Reading() const override { return true; }
  void Int(const char* name, std::int32_t& value) override { Pass(&FieldVisitor::Int, name, value); }
  void UInt(const char* name, std::uint32_t& value) override { Pass(&FieldVisitor::UInt, name, value); }
  void ULong(const char* name, std::uint32_t& value) override { Pass(&FieldVisitor::ULong, name, value); }
  void Float(const char* name, float& value) override { Pass(&FieldVisitor::Float, name, value); }
  void Bool(const char* name, bool& value) override { Pass(&FieldVisitor::Bool, name, value); }
  void Int64(const char* name, std::int64_t& value) override { Pass(&FieldVisitor::Int64, name, value); }
  void Point(const char* name, DocPoint& value) override { Pass(&FieldVisitor::Point, name, value); }
  // Both sides get the same EmptyText, so the source's rule settles the value the sink then sees.
  void String(const char* name, base::ds_string& value, EmptyText empty = EmptyText::KeepsValue) override {
    source_.String(name, value, empty);
    sink_.String(name, value, empty);
  }
  void Buffer(const char* name, DocBuffer& value) override { Pass(&FieldVisitor::Buffer, name, value); }
  void FileData(const char* name, DocFileData& value) override { Pass(&FieldVisitor::FileData, name, value); }
  void BeginGroup(const char* name) override {
    source_.BeginGroup(name);
    sink_.BeginGroup(name);
  }
  void EndGroup() override {
    source_.EndGroup();
    sink_.EndGroup();
  }
  // The source's result (a reader's stored count) is given to the sink as the count held. The
  // sink's return then fixes how many items are visited.
  std::int32_t BeginList(const char* name, std::int32_t count) override {
    const std::int32_t items = source_.BeginList(name, count);
    return sink_.BeginList(name, items);
  }
  void BeginItem() override {
    source_.BeginItem();
    sink_.BeginItem();
  }
  void EndItem() override {
    source_.EndItem();
    sink_.EndItem();
  }
  void EndList() override {
    source_.EndList();
    sink_.EndList();
  }
  // Only the source is asked to fail, because it knows where in its input the problem lies. The
  // abort keeps the [[noreturn]] promise if the source ever returned.
  [[noreturn]] void Fail(const std::string& problem) override {
    source_.Fail(problem);
    std::abort();  // the source always throws
  }
  // The source replaces the name and version with the stored ones, so the sink writes the stored
  // version, and the caller pushes that version for the body.
  void ClassHeader(base::ds_string& className, std::int32_t& version) override {
    source_.ClassHeader(className, version);
    sink_.ClassHeader(className, version);
  }

 private:
  // One template serves every plain value kind through a pointer to member, always calling the
  // source before the sink.
  template <class T>
  void Pass(void (FieldVisitor::*field)(const char*, T&), const char* name, T& value) {
    (source_.*field)(name, value);
    (sink_.*field)(name, value);
  }

  // These are held by reference, so both visitors must outlive the tee.
  FieldVisitor& source_;
  FieldVisitor& sink_;
};
