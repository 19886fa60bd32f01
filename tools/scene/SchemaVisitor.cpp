// Recording and merging the shape of described fields.
#include "tools/scene/SchemaVisitor.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "tools/scene/SceneError.h"

namespace scene {
namespace {

using Json = nlohmann::ordered_json;

// The range comes from T: for int32_t it is -2147483648 to 2147483647, for uint32_t it is 0 to
// 4294967295. The default is the value the walk met.
template <class T>
Json IntegerSchema(T value) {
  return Json{{"type", "integer"},
              {"minimum", std::numeric_limits<T>::min()},
              {"maximum", std::numeric_limits<T>::max()},
              {"default", value}};
}

// The float as the shortest decimal that reads back as it, or the hexadecimal form of its bits
// that the scene files use for NaN and infinity.
Json FloatDefault(float value) {
  // These hex digits match the pattern that Float puts in its schema.
  if (!std::isfinite(value)) {
    char bits[16];
    std::snprintf(bits, sizeof(bits), "0x%08X", static_cast<unsigned>(std::bit_cast<std::uint32_t>(value)));
    return bits;
  }
  char text[32];
  // to_chars gives the shortest round-trip text, read back as a double so the JSON holds a plain
  // number. For example, 0.1f becomes 0.1, not 0.100000001490116.
  const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
  return std::stod(std::string(text, end));
}

void Unite(std::set<std::int32_t>& into, const std::set<std::int32_t>& from) {
  into.insert(from.begin(), from.end());
}

}  // namespace

// Linear search returning the first match. The pointer points into the vector, so an insertion
// into properties invalidates it.
SchemaProperty* SchemaNode::Find(const std::string& name) {
  for (SchemaProperty& property : properties) {
    if (property.name == name) return &property;
  }
  return nullptr;
}

void MergeSchema(SchemaNode& into, const SchemaNode& from) {
  if (from.kind == SchemaNode::Kind::Unknown) return;
  // A change of kind discards everything `into` held, including its fields and versions.
  if (into.kind != from.kind) {
    into = SchemaNode{};
    into.kind = from.kind;
  }
  switch (from.kind) {
    case SchemaNode::Kind::Unknown:
      break;
    case SchemaNode::Kind::Value: {
      // A default that differs between two new objects (a fresh GUID) is no default.
      const auto defaultOf = [](const nlohmann::ordered_json& value) {
        return value.is_object() && value.contains("default") ? value["default"] : nlohmann::ordered_json();
      };
      // The first merge into a fresh node has a null value and compares nothing. Once set,
      // varyingDefault stays set, so later walks with equal defaults still lose theirs.
      if (into.value.is_object() && defaultOf(into.value) != defaultOf(from.value))
        into.varyingDefault = true;
      into.value = from.value;
      if (into.varyingDefault) into.value.erase("default");
      break;
    }
    case SchemaNode::Kind::Object: {
      Unite(into.versions, from.versions);
      if (from.record) {
        into.record = true;
        into.className = from.className;
        into.currentVersion = from.currentVersion;
      }
      // A field new to `into` goes after the field that precedes it in `from`.
      std::size_t insertAt = 0;
      for (const SchemaProperty& property : from.properties) {
        if (SchemaProperty* existing = into.Find(property.name)) {
          Unite(existing->versions, property.versions);
          MergeSchema(*existing->node, *property.node);
          insertAt = static_cast<std::size_t>(existing - into.properties.data()) + 1;
        } else {
          // Merging into a fresh node copies the subtree deeply, since unique_ptr cannot be
          // copied.
          SchemaProperty copy{property.name, std::make_unique<SchemaNode>(), property.versions};
          MergeSchema(*copy.node, *property.node);
          into.properties.insert(into.properties.begin() + static_cast<std::ptrdiff_t>(insertAt),
                                 std::move(copy));
          ++insertAt;
        }
      }
      break;
    }
    case SchemaNode::Kind::List:
      // A list walked without items keeps the items `into` already has.
      if (from.items) {
        if (!into.items) into.items = std::make_unique<SchemaNode>();
        MergeSchema(*into.items, *from.items);
      }
      break;
    case SchemaNode::Kind::AnyClass:
      into.recordKind = from.recordKind;
      into.defaultClass = from.defaultClass;
      break;
  }
}

SchemaVisitor::SchemaVisitor(SchemaNode& root, std::int32_t versionCap) : versionCap_(versionCap) {
  // The root level carries version 0 until a class header sets one.
  levels_.push_back({&root, 0});
}

// A null name returns the current node itself, as for a list item. A named field turns an Unknown
// node into an Object and fails on a List, Value or AnyClass node. Each visit adds the enclosing
// record's version to the field's set.
SchemaNode& SchemaVisitor::Field(const char* name) {
  const Level& level = levels_.back();
  SchemaNode& node = *level.node;
  if (!name) return node;
  if (node.kind == SchemaNode::Kind::Unknown) node.kind = SchemaNode::Kind::Object;
  if (node.kind != SchemaNode::Kind::Object)
    Fail(std::string("the field \"") + name + "\" outside an object");
  SchemaProperty* property = node.Find(name);
  if (!property) {
    node.properties.push_back({name, std::make_unique<SchemaNode>(), {}});
    // The pointer is taken after push_back, since reallocation would invalidate an earlier one.
    property = &node.properties.back();
  }
  property->versions.insert(level.version);
  return *property->node;
}

// A second visit of the same name replaces the kind and schema.
void SchemaVisitor::SetValue(const char* name, Json schema) {
  SchemaNode& node = Field(name);
  node.kind = SchemaNode::Kind::Value;
  node.value = std::move(schema);
}

void SchemaVisitor::Enter(SchemaNode& node) {
  // The new level inherits the record's version until a class header changes it.
  levels_.push_back({&node, levels_.back().version});
}

void SchemaVisitor::Leave() {
  // The level is copied before the pop. An Object node notes the version it was visited under.
  const Level level = levels_.back();
  levels_.pop_back();
  if (level.node->kind == SchemaNode::Kind::Object) level.node->versions.insert(level.version);
}

void SchemaVisitor::Int(const char* name, std::int32_t& value) {
  SetValue(name, IntegerSchema(value));
}

void SchemaVisitor::UInt(const char* name, std::uint32_t& value) {
  SetValue(name, IntegerSchema(value));
}

void SchemaVisitor::Int64(const char* name, std::int64_t& value) {
  SetValue(name, IntegerSchema(value));
}

void SchemaVisitor::Float(const char* name, float& value) {
  // In JSON Schema the pattern applies only to strings, so numbers pass unchecked by it.
  SetValue(name,
           Json{{"type", Json::array({"number", "string"})},
                {"pattern", "^0x[0-9A-Fa-f]{8}$"},
                {"default", FloatDefault(value)},
                {"description", "A number, or the bits of a float as \"0xXXXXXXXX\" (NaN, infinity)."}});
}

void SchemaVisitor::Bool(const char* name, bool& value) {
  SetValue(name, Json{{"type", "boolean"}, {"default", value}});
}

void SchemaVisitor::Point(const char* name, DocPoint& value) {
  BeginGroup(name);
  Int("x", value.x);
  Int("y", value.y);
  EndGroup();
}

void SchemaVisitor::String(const char* name, base::ds_string& value, EmptyText) {
  // The EmptyText argument is ignored; the default is the UTF-16 value converted to UTF-8.
  SetValue(name, Json{{"type", "string"}, {"default", base::Utf16ToUtf8(value)}});
}

void SchemaVisitor::Buffer(const char* name, DocBuffer& value) {
  BeginGroup(name);
  String("name", value.name);
  // The contents are named by a path and have no default.
  SetValue("file", Json{{"type", "string"},
                        {"description", "The file's contents: a path relative to the scene's folder."}});
  EndGroup();
}

void SchemaVisitor::FileData(const char* name, DocFileData& value) {
  BeginGroup(name);
  Int("resourceId", value.resourceId);
  String("library", value.libraryName);
  String("name", value.name);
  SetValue("file", Json{{"type", "string"},
                        {"description", "The file's contents: a path relative to the scene's folder."}});
  EndGroup();
}

void SchemaVisitor::BeginGroup(const char* name) {
  SchemaNode& node = Field(name);
  if (node.kind == SchemaNode::Kind::Unknown) node.kind = SchemaNode::Kind::Object;
  Enter(node);
}

void SchemaVisitor::EndGroup() {
  Leave();
}

// One item stands for them all.
std::int32_t SchemaVisitor::BeginList(const char* name, std::int32_t) {
  // The count is ignored and 1 is returned. The kind becomes List even if the node was an Object
  // before.
  SchemaNode& node = Field(name);
  node.kind = SchemaNode::Kind::List;
  Enter(node);
  return 1;
}

void SchemaVisitor::BeginItem() {
  SchemaNode& list = *levels_.back().node;
  // All items share one node, created on the first item.
  if (!list.items) list.items = std::make_unique<SchemaNode>();
  Enter(*list.items);
}

void SchemaVisitor::EndItem() {
  Leave();
}

void SchemaVisitor::EndList() {
  Leave();
}

void SchemaVisitor::ClassHeader(base::ds_string& className, std::int32_t& version) {
  Level& level = levels_.back();
  SchemaNode& node = *level.node;
  if (node.kind == SchemaNode::Kind::Unknown) node.kind = SchemaNode::Kind::Object;
  node.record = true;
  node.className = base::Utf16ToUtf8(className);
  node.currentVersion = version;
  // The caller's version is lowered through the reference. For example, with cap 3 and current 5,
  // fields follow version 3 while the schema's default stays 5.
  if (version > versionCap_) {
    capped_ = true;
    version = versionCap_;
  }
  level.version = version;
  node.versions.insert(version);
  // Class and version become ordinary properties of this level, recorded at the capped version.
  SetValue("class", Json{{"type", "string"},
                         {"default", node.className},
                         {"description",
                          "The class of this part. Its place decides it; the name is kept as written."}});
  SetValue("version", Json{{"type", "integer"},
                           {"minimum", std::numeric_limits<std::int32_t>::min()},
                           {"maximum", std::numeric_limits<std::int32_t>::max()},
                           {"default", node.currentVersion},
                           {"description",
                            "The version of the class whose fields follow; left out, the current "
                            "one (" +
                                std::to_string(node.currentVersion) + ")."}});
}

bool SchemaVisitor::TakesRecordByName(std::string_view kind, std::u16string_view defaultClass) {
  SchemaNode& node = *levels_.back().node;
  // Only a node with no fields yet may hold a record of any class. It is reset, which drops its
  // versions.
  const bool fresh = node.kind == SchemaNode::Kind::Unknown ||
                     (node.kind == SchemaNode::Kind::Object && node.properties.empty());
  if (!fresh) Fail("a " + std::string(kind) + " of any class among other fields");
  node = SchemaNode{};
  node.kind = SchemaNode::Kind::AnyClass;
  node.recordKind = std::string(kind);
  node.defaultClass = base::Utf16ToUtf8(base::ds_string(defaultClass));
  return true;
}

void SchemaVisitor::Fail(const std::string& problem) {
  // Every failure carries the same prefix and leaves the walk by exception.
  throw SceneError("cannot describe the scene's fields: " + problem);
}

}  // namespace scene
