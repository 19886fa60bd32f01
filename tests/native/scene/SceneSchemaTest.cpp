// The scene files' schema: the committed copy is the one the class descriptions make, and it
// carries what the descriptions say about fields, values and versions.
#include "tools/scene/SceneSchema.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace scene {
namespace {

using Json = nlohmann::ordered_json;

TEST(SceneSchema, TheCommittedSchemaIsTheGeneratedOne) {
  const std::filesystem::path committed =
      std::filesystem::path(VIVISTRA_SOURCE_DIR) / "res" / "vivistra-scene.schema.json";
  std::ifstream in(committed, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(text == SceneSchema().dump(2) + "\n")
      << committed << " is out of date; regenerate it with\n"
      << "  scripts/scene schema -o res/vivistra-scene.schema.json";
}

TEST(SceneSchema, ShowsClassesFieldsRangesDefaultsAndVersions) {
  const Json schema = SceneSchema();
  EXPECT_EQ("https://json-schema.org/draft/2020-12/schema", schema["$schema"]);
  const Json& definitions = schema["$defs"];
  const Json& slide = definitions["DS_SlideContainer"]["properties"];
  struct Case {
    const char* what;
    Json actual;
    Json expected;
  };
  const Case cases[] = {
      {"a class names itself", slide["class"]["const"], "DS_SlideContainer"},
      {"the version a record leaves out", slide["version"]["default"], 2},
      {"an unsigned field's range", slide["fadeIn"]["maximum"], 4294967295u},
      {"a text's default", slide["name"]["type"], "string"},
      {"a field a later version adds", slide["soundConstructors"]["x-since-version"], 2},
      {"a field of every version", slide["fadeIn"].contains("x-since-version"), false},
      {"a list of any constructor", slide["objectConstructors"]["items"]["$ref"], "#/$defs/anyConstructor"},
      {"a layer of any class", slide["layer"]["$ref"], "#/$defs/anyLayer"},
      {"a field an old version only has",
       definitions["DS_FlameLight"]["properties"]["fireSpeed"]["x-until-version"], 1},
      {"a base part's field by its own version",
       definitions["DS_FlameLight"]["properties"]["base"]["properties"]["camera"]["x-since-version"], 3},
      {"a float's default", definitions["DS_FlameLight"]["properties"]["fire"]["type"], "object"},
      {"slides without a class are the default slide",
       schema["properties"]["root"]["properties"]["slides"]["items"]["else"]["$ref"],
       "#/$defs/DS_SlideContainer"},
      {"unknown fields are refused", schema["additionalProperties"], false},
      {"scenes may name the schema", schema["properties"]["$schema"]["type"], "string"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, c.actual) << c.what;
  for (const char* kind : {"anySlide", "anyLayer", "anyConstructor"}) {
    for (const Json& choice : definitions[kind]["oneOf"]) {
      const std::string reference = choice["$ref"];
      EXPECT_TRUE(definitions.contains(reference.substr(std::string("#/$defs/").size()))) << reference;
    }
  }
}

}  // namespace
}  // namespace scene
