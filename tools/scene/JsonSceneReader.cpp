// Reading described fields from a scene file.
#include "tools/scene/JsonSceneReader.h"

#include <bit>
#include <fstream>
#include <iterator>
#include <limits>

#include "document/ClassRegistry.h"
#include "layers/DS_2D_Light.h"
#include "objects/DS_ABObj_Constructor.h"
#include "player/DS_SlideContainer.h"
#include "tools/scene/RecordKinds.h"
#include "tools/scene/SceneError.h"
#include "tools/scene/SceneNames.h"

namespace scene {

// levels_ is a stack of the objects being read. The bottom level is the scene itself with the path
// "$", and each Enter, BeginList or BeginItem pushes a level. Most mistakes are collected with
// Problem so that one pass reports all of them. A scene that is not an object still gets a bottom
// level, with a null node, so that every later read finds nothing and keeps its defaults.
JsonSceneReader::JsonSceneReader(const nlohmann::json& scene, std::filesystem::path sceneFolder)
    : sceneFolder_(std::move(sceneFolder)) {
  if (!scene.is_object()) {
    Problem("$", "the scene must be a JSON object");
    levels_.push_back({nullptr, "$", {}});
    return;
  }
  levels_.push_back({&scene, "$", {}});
  // The schema an editor checks the scene with; nothing to the document.
  const auto schema = scene.find("$schema");
  // Marked as seen so that Leave does not report "$schema" as an unknown field.
  if (schema != scene.end()) {
    levels_.back().seen.insert("$schema");
    if (!schema->is_string()) Problem("$.$schema", "expected the schema's address (a text)");
  }
}

void JsonSceneReader::Problem(const std::string& path, const std::string& problem) {
  problems_.push_back(path + ": " + problem);
}

// Unlike Problem, this stops reading at once, and names the level being read.
void JsonSceneReader::Fail(const std::string& problem) {
  throw SceneError(levels_.back().path + ": " + problem);
}

// A null name takes the current node whole and turns off the unknown-key check for that level.
// Otherwise it builds a path such as "$.slide.x", marks the key as read, and returns null when the
// key or the level is absent, so the caller keeps its value.
const nlohmann::json* JsonSceneReader::Field(const char* name, std::string& path) {
  Level& level = levels_.back();
  if (!name) {
    level.takenWhole = true;
    path = level.path;
    return level.node;
  }
  path = level.path + "." + name;
  if (!level.node) return nullptr;
  level.seen.insert(name);
  const auto it = level.node->find(name);
  return it == level.node->end() ? nullptr : &*it;
}

// Unsigned JSON numbers are checked against high alone because they cannot be below zero. They
// must be tested first, since nlohmann also counts them as integers. For example, 3000000000 read
// by Int exceeds 2147483647 and is "too large", and a number such as 2.5 is not a whole number. On
// a problem, number is left unset.
bool JsonSceneReader::Integer(const nlohmann::json& value, const std::string& path, std::int64_t low,
                              std::int64_t high, std::int64_t& number) {
  if (value.is_number_unsigned()) {
    const auto unsignedNumber = value.get<std::uint64_t>();
    if (unsignedNumber > static_cast<std::uint64_t>(high)) {
      Problem(path, "the number is too large");
      return false;
    }
    number = static_cast<std::int64_t>(unsignedNumber);
    return true;
  }
  if (!value.is_number_integer()) {
    Problem(path, "expected a whole number");
    return false;
  }
  number = value.get<std::int64_t>();
  if (number < low || number > high) {
    Problem(path, "the number is out of range");
    return false;
  }
  return true;
}

// An absent or rejected field leaves value as it was.
void JsonSceneReader::Int(const char* name, std::int32_t& value) {
  std::string path;
  std::int64_t number = 0;
  if (const auto* field = Field(name, path);
      field && Integer(*field, path, std::numeric_limits<std::int32_t>::min(),
                       std::numeric_limits<std::int32_t>::max(), number)) {
    value = static_cast<std::int32_t>(number);
  }
}

void JsonSceneReader::UInt(const char* name, std::uint32_t& value) {
  std::string path;
  std::int64_t number = 0;
  if (const auto* field = Field(name, path);
      field && Integer(*field, path, 0, std::numeric_limits<std::uint32_t>::max(), number)) {
    value = static_cast<std::uint32_t>(number);
  }
}

void JsonSceneReader::Int64(const char* name, std::int64_t& value) {
  std::string path;
  std::int64_t number = 0;
  if (const auto* field = Field(name, path);
      field && Integer(*field, path, std::numeric_limits<std::int64_t>::min(),
                       std::numeric_limits<std::int64_t>::max(), number)) {
    value = number;
  }
}

// A number, or the hexadecimal bits of a float that JSON cannot hold (NaN, infinity).
void JsonSceneReader::Float(const char* name, float& value) {
  std::string path;
  // A JSON number is narrowed to float. A text must be exactly "0x" followed by eight hexadecimal
  // digits. stoul throws on text that is not hexadecimal, and that falls through to the problem
  // below.
  const auto* field = Field(name, path);
  if (!field) return;
  if (field->is_number()) {
    value = field->get<float>();
    return;
  }
  if (field->is_string()) {
    const std::string text = field->get<std::string>();
    std::size_t used = 0;
    try {
      const unsigned long bits = std::stoul(text, &used, 16);
      if (used == text.size() && text.size() == 10 && text.rfind("0x", 0) == 0 && bits <= 0xFFFFFFFFul) {
        value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        return;
      }
    } catch (const std::exception&) {
    }
  }
  Problem(path, "expected a number (or the bits of a float as \"0xXXXXXXXX\")");
}

void JsonSceneReader::Bool(const char* name, bool& value) {
  std::string path;
  if (const auto* field = Field(name, path)) {
    if (field->is_boolean()) {
      value = field->get<bool>();
    } else {
      Problem(path, "expected true or false");
    }
  }
}

// Reads a nested object; if it is absent, both coordinates keep their values.
void JsonSceneReader::Point(const char* name, DocPoint& value) {
  Enter(name);
  Int("x", value.x);
  Int("y", value.y);
  Leave();
}

// A text the scene leaves out keeps its default, whatever an empty stored text would do.
void JsonSceneReader::String(const char* name, base::ds_string& value, EmptyText) {
  std::string path;
  if (const auto* field = Field(name, path)) {
    if (field->is_string()) {
      value = base::Utf8ToUtf16(field->get<std::string>());
    } else {
      Problem(path, "expected a text");
    }
  }
}

// A missing "file" key gives empty bytes and no problem. The path is checked with
// IsSafeRelativePath before it is joined to the scene's folder.
std::vector<std::uint8_t> JsonSceneReader::ReadFile(const nlohmann::json& object, const std::string& path) {
  const auto it = object.find("file");
  if (it == object.end()) return {};
  if (!it->is_string()) {
    Problem(path + ".file", "expected a relative path");
    return {};
  }
  const std::string relative = it->get<std::string>();
  if (!IsSafeRelativePath(relative)) {
    Problem(path + ".file", "\"" + relative + "\" must be a path inside the scene's folder");
    return {};
  }
  const std::filesystem::path file = sceneFolder_ / relative;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Problem(path + ".file", "cannot read " + file.string());
    return {};
  }
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void JsonSceneReader::ReadBuffer(const nlohmann::json& object, const std::string& path, DocBuffer& value) {
  String("name", value.name);
  // "file" is read from the object directly rather than through Field, so it is marked as read
  // here to keep Leave from reporting it.
  levels_.back().seen.insert("file");
  value.bytes = ReadFile(object, path);
}

void JsonSceneReader::Buffer(const char* name, DocBuffer& value) {
  Enter(name);
  // The node is null when the buffer is absent or is not an object; then only the reads through
  // Field run, and they find nothing.
  if (const auto* node = levels_.back().node) ReadBuffer(*node, levels_.back().path, value);
  Leave();
}

void JsonSceneReader::FileData(const char* name, DocFileData& value) {
  Enter(name);
  Int("resourceId", value.resourceId);
  String("library", value.libraryName);
  if (const auto* node = levels_.back().node) ReadBuffer(*node, levels_.back().path, value);
  Leave();
}

// A value that is not an object becomes a null level. The mistake is then reported once, at the
// object's path, instead of once for each field read inside it.
void JsonSceneReader::Enter(const char* name) {
  std::string path;
  const auto* node = Field(name, path);
  if (node && !node->is_object()) {
    Problem(path, "expected an object");
    node = nullptr;
  }
  levels_.push_back({node, path, {}});
}

// Every key of an object must be a field of its class.
void JsonSceneReader::Leave() {
  const Level& level = levels_.back();
  if (level.node && level.node->is_object() && !level.takenWhole) {
    for (const auto& [key, value] : level.node->items()) {
      if (!level.seen.count(key)) Problem(level.path + "." + key, "no such field here");
    }
  }
  levels_.pop_back();
}

// Closes the bottom level only when every Enter and BeginList has been matched by its Leave or
// EndList.
void JsonSceneReader::Finish() {
  if (levels_.size() == 1) Leave();
}

void JsonSceneReader::BeginGroup(const char* name) {
  Enter(name);
}

void JsonSceneReader::EndGroup() {
  Leave();
}

// Returns the item count, and 0 for an absent or rejected list. The caller must call BeginItem at
// most that many times, because BeginItem indexes the node without checking it.
std::int32_t JsonSceneReader::BeginList(const char* name, std::int32_t) {
  std::string path;
  const auto* node = Field(name, path);
  if (node && !node->is_array()) {
    Problem(path, "expected a list");
    node = nullptr;
  }
  if (node && node->size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    Problem(path, "too many items");
    node = nullptr;
  }
  levels_.push_back({node, path, {}});
  return node ? static_cast<std::int32_t>(node->size()) : 0;
}

void JsonSceneReader::BeginItem() {
  Level& list = levels_.back();
  const std::size_t index = list.nextItem++;
  // Paths of items look like "$.slides[2]"; nextItem counts on the list's own level.
  levels_.push_back({&(*list.node)[index], list.path + "[" + std::to_string(index) + "]", {}});
}

void JsonSceneReader::EndItem() {
  Leave();
}

void JsonSceneReader::EndList() {
  // An array has no keys, so the list's level is popped without the unknown-key check.
  levels_.pop_back();
}

namespace {

// The version a class writes, when a registry knows it by this name.
template <class Base>
bool FindCurrentVersion(const document::Registry<Base>& registry, const base::ds_string& name,
                        std::int32_t& version) {
  const auto found = registry.find(name);
  if (found == registry.end()) return false;
  // The version is learnt by making a default object of the class; a factory that makes nothing
  // counts as not found.
  const std::shared_ptr<Base> object = found->second->CreateDefault();
  if (!object) return false;
  version = object->CurrentVersion();
  return true;
}

}  // namespace

// Returns false only when the class named by "class", or else by defaultClass, is registered for
// kind. In every other case it reports the problem and marks the level as taken whole, so that the
// record's other keys raise no further problems. For example, an empty defaultClass with no
// "class" key gives "needs the name of its … class".
bool JsonSceneReader::TakesRecordByName(std::string_view kind, std::u16string_view defaultClass) {
  Level& level = levels_.back();
  std::string name = base::Utf16ToUtf8(defaultClass);
  if (level.node) {
    const auto given = level.node->find("class");
    if (given != level.node->end()) {
      if (!given->is_string()) {
        Problem(level.path + ".class", "expected a text");
        level.takenWhole = true;
        return true;
      }
      name = given->get<std::string>();
    }
  }
  if (IsRegisteredClass(kind, base::Utf8ToUtf16(name))) return false;
  Problem(level.path, name.empty() ? "needs the name of its " + std::string(kind) + " class (\"class\")"
                                   : "unknown " + std::string(kind) + " class \"" + name + "\"");
  level.takenWhole = true;
  return true;
}

// A hand-written record may leave its version out: it means the version the class writes now
// (a record whose class is known from its place already comes with that version).
void JsonSceneReader::ClassHeader(base::ds_string& className, std::int32_t& version) {
  String("class", className);
  constexpr std::int32_t kNotGiven = std::numeric_limits<std::int32_t>::min();
  std::int32_t stored = kNotGiven;
  // Int leaves stored untouched when the key is absent or is not a valid int32. Such a version is
  // then filled in from the registries below.
  Int("version", stored);
  if (stored != kNotGiven) {
    version = stored;
    return;
  }
  // The registries are tried in this order and the first that knows the name wins. If none knows
  // it, version keeps the value the caller passed in.
  if (FindCurrentVersion(document::ConstructorRegistry(), className, version)) return;
  if (FindCurrentVersion(document::LayerRegistry(), className, version)) return;
  FindCurrentVersion(document::SlideRegistry(), className, version);
}

}  // namespace scene
