// Generating the scene files' schema: each class is walked once per version of its records,
// and the walks are merged, so that a field shows the versions that have it.
#include "tools/scene/SceneSchema.h"

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "document/DescribedItem.h"
#include "tools/scene/RecordKinds.h"
#include "tools/scene/SceneDocument.h"
#include "tools/scene/SceneError.h"
#include "tools/scene/SchemaVisitor.h"

namespace scene {
namespace {

using Json = nlohmann::ordered_json;

// Far above any class's version: a description that never settles is a fault of its own.
constexpr std::int32_t kMostWalks = 64;

std::string KindDefinition(const std::string& kind) {
  std::string name = "any" + kind;
  name[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[3])));
  return name;
}

// Walks with the version cap rising from 1 until no record is newer than the cap, then once
// more at that cap, with new objects: a default made afresh for each object shows as none.
template <class Describe>
SchemaNode WalkAllVersions(Describe&& describe) {
  SchemaNode merged;
  const auto walk = [&](std::int32_t cap) {
    SchemaNode walked;
    SchemaVisitor visitor(walked, cap);
    describe(visitor);
    MergeSchema(merged, walked);
    return visitor.Capped();
  };
  for (std::int32_t cap = 1;; ++cap) {
    if (!walk(cap)) {
      walk(cap);
      return merged;
    }
    if (cap == kMostWalks)
      throw SceneError("a class has more than " + std::to_string(kMostWalks) + " versions");
  }
}

void AddDescription(Json& schema, const std::string& text) {
  const auto found = schema.find("description");
  schema["description"] = found == schema.end() ? text : found->get<std::string>() + " " + text;
}

// Which version of the enclosing record adds the field, or is the last to have it.
void AnnotateVersions(Json& schema, const std::set<std::int32_t>& versions,
                      const std::set<std::int32_t>& all) {
  if (all.empty() || versions.empty() || versions == all) return;
  const std::int32_t since = *versions.begin();
  const std::int32_t until = *versions.rbegin();
  if (since > *all.begin()) {
    schema["x-since-version"] = since;
    AddDescription(schema, "Since version " + std::to_string(since) + ".");
  }
  if (until < *all.rbegin()) {
    schema["x-until-version"] = until;
    AddDescription(schema, "Up to version " + std::to_string(until) + ".");
  }
}

Json Reference(const std::string& definition) {
  return Json{{"$ref", "#/$defs/" + definition}};
}

Json Emit(const SchemaNode& node) {
  switch (node.kind) {
    case SchemaNode::Kind::Unknown:
      return Json::object();
    case SchemaNode::Kind::Value:
      return node.value;
    case SchemaNode::Kind::List:
      return Json{{"type", "array"}, {"items", node.items ? Emit(*node.items) : Json::object()}};
    case SchemaNode::Kind::AnyClass: {
      const Json any = Reference(KindDefinition(node.recordKind));
      if (node.defaultClass.empty()) return any;
      // Without a "class" the record is of the class already in its place.
      return Json{{"if", {{"required", Json::array({"class"})}}},
                  {"then", any},
                  {"else", Reference(node.defaultClass)}};
    }
    case SchemaNode::Kind::Object: {
      Json schema{{"type", "object"}};
      if (node.record) schema["title"] = node.className;
      Json properties = Json::object();
      for (const SchemaProperty& property : node.properties) {
        Json field = Emit(*property.node);
        AnnotateVersions(field, property.versions, node.versions);
        properties[property.name] = std::move(field);
      }
      schema["properties"] = std::move(properties);
      schema["additionalProperties"] = false;
      return schema;
    }
  }
  return Json::object();
}

}  // namespace

Json SceneSchema() {
  const SchemaNode document = WalkAllVersions([](SchemaVisitor& fields) {
    DocumentScaffold scaffold;
    DescribeDocument(fields, scaffold);
  });
  Json schema{
      {"$schema", "https://json-schema.org/draft/2020-12/schema"},
      {"title", "Vivistra scene"},
      {"description",
       "A wallpaper document as a scene file of vivistra-scene. Fields left out keep their defaults. "
       "Made by \"vivistra-scene schema\" from the classes' own descriptions of their fields."},
  };
  Json body = Emit(document);
  Json properties{
      {"$schema", {{"type", "string"}, {"description", "This schema, for editors; the tools ignore it."}}}};
  for (auto& field : body["properties"].items()) properties[field.key()] = std::move(field.value());
  schema["type"] = "object";
  schema["properties"] = std::move(properties);
  schema["additionalProperties"] = false;

  const std::vector<RegisteredClass> classes = RegisteredClasses();
  Json definitions = Json::object();
  for (const std::string& kind : RecordKinds()) {
    Json names = Json::array();
    Json choices = Json::array();
    for (const RegisteredClass& registered : classes) {
      if (registered.kind != kind) continue;
      names.push_back(registered.name);
      choices.push_back(Reference(registered.name));
    }
    definitions[KindDefinition(kind)] =
        Json{{"description", "A " + kind + " of any class, chosen by its \"class\"."},
             {"type", "object"},
             {"required", Json::array({"class"})},
             {"properties", {{"class", {{"enum", names}}}}},
             {"oneOf", choices}};
  }
  for (const RegisteredClass& registered : classes) {
    const SchemaNode node = WalkAllVersions([&](SchemaVisitor& fields) {
      const std::shared_ptr<DescribedItem> object = registered.create();
      document::DescribeRecord(fields, *object);
    });
    Json definition = Emit(node);
    definition["properties"]["class"] = Json{{"const", registered.name}};
    definitions[registered.name] = std::move(definition);
  }
  schema["$defs"] = std::move(definitions);
  return schema;
}

}  // namespace scene
