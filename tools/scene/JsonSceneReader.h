// Reads described fields from a scene file (JSON). A field the scene leaves out keeps the
// value it has (its default); a field the scene names but no class has is a problem, and so is
// a value of the wrong kind. Problems name the JSON path. The reader notes each problem and
// goes on (a wrong value keeps the default), so that one pass finds them all; only what leaves
// the rest unreadable (a class the reader cannot stand in for) stops it with SceneError.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "document/FieldVisitor.h"

namespace scene {

class JsonSceneReader : public FieldVisitor {
 public:
  // Embedded files are read from paths relative to `sceneFolder`.
  JsonSceneReader(const nlohmann::json& scene, std::filesystem::path sceneFolder);

  // Checks the scene's top level for keys no document has; call after the whole description.
  void Finish();

  // Every problem so far, as "<JSON path>: <problem>", in the order met.
  const std::vector<std::string>& Problems() const { return problems_; }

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
  // A record of a class its kind does not have is noted and skipped as a whole. Only a reader
  // working alone may skip: a copy to a document needs the record.
  bool TakesRecordByName(std::string_view kind, std::u16string_view defaultClass) override;
  [[noreturn]] void Fail(const std::string& problem) override;

 private:
  struct Level {
    const nlohmann::json* node;  // null: the scene leaves this part out
    std::string path;
    std::set<std::string> seen;
    std::size_t nextItem = 0;
    bool takenWhole = false;  // a bare value, or read by a nested level: no keys to check
  };

  // The value of a field of the current object, or null when the scene leaves it out.
  const nlohmann::json* Field(const char* name, std::string& path);
  void Enter(const char* name);
  void Leave();
  void Problem(const std::string& path, const std::string& problem);
  // False (after noting the problem) when the value is not a whole number from low to high.
  bool Integer(const nlohmann::json& value, const std::string& path, std::int64_t low, std::int64_t high,
               std::int64_t& number);
  std::vector<std::uint8_t> ReadFile(const nlohmann::json& object, const std::string& path);
  void ReadBuffer(const nlohmann::json& object, const std::string& path, DocBuffer& value);

  std::filesystem::path sceneFolder_;
  std::vector<Level> levels_;
  std::vector<std::string> problems_;
};

}  // namespace scene
