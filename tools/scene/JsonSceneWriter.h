// Turns described fields into a scene file (JSON). Embedded file bytes are kept aside with the
// relative path under which the scene refers to them; the caller writes them beside the scene.
#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

#include "document/FieldVisitor.h"

namespace scene {

// One embedded file's bytes and the path the scene's JSON gives for them; Files() lists them in
// the order BufferObject numbered them.
struct EmbeddedFile {
  std::string relativePath;
  std::vector<std::uint8_t> bytes;
};

class JsonSceneWriter : public FieldVisitor {
 public:
  // Embedded files are named "<filesFolder>/<number>-<their own name, made safe>".
  explicit JsonSceneWriter(std::string filesFolder) : filesFolder_(std::move(filesFolder)) {}
  // A copy would share stack_'s pointers, which point into the source's root_ and not its own.
  JsonSceneWriter(const JsonSceneWriter&) = delete;
  JsonSceneWriter& operator=(const JsonSceneWriter&) = delete;

  // The JSON is complete only once every Begin call has been matched by its End.
  const nlohmann::ordered_json& Scene() const { return root_; }
  // Not const, so the caller can move the bytes out instead of copying them.
  std::vector<EmbeddedFile>& Files() { return files_; }

  bool Reading() const override { return false; }
  void Int(const char* name, std::int32_t& value) override { Put(name, value); }
  void UInt(const char* name, std::uint32_t& value) override { Put(name, value); }
  // ULong takes a 32-bit value, like UInt, and is written the same way, as a plain number.
  void ULong(const char* name, std::uint32_t& value) override { Put(name, value); }
  void Float(const char* name, float& value) override;
  void Bool(const char* name, bool& value) override { Put(name, value); }
  void Int64(const char* name, std::int64_t& value) override { Put(name, value); }
  void Point(const char* name, DocPoint& value) override;
  // The EmptyText choice matters only to a reader; an empty string is written as "".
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
  // std::logic_error is not a SceneError, so a handler for SceneError alone does not catch it.
  [[noreturn]] void Fail(const std::string& problem) override { throw std::logic_error(problem); }

 private:
  void Put(const char* name, nlohmann::ordered_json value);
  // The stack always holds at least root_ while Begin and End calls are balanced.
  nlohmann::ordered_json& Current() { return *stack_.back(); }
  nlohmann::ordered_json BufferObject(const DocBuffer& buffer);

  std::string filesFolder_;
  nlohmann::ordered_json root_ = nlohmann::ordered_json::object();
  // It starts at root_, each Begin pushes and each End pops. Only the top node is ever written to,
  // so the pointers to the open nodes below it stay valid while containers grow.
  std::vector<nlohmann::ordered_json*> stack_{&root_};
  std::vector<EmbeddedFile> files_;
};

}  // namespace scene
