// The scene files' schema: the committed copy is the one the class descriptions make, and it
// carries what the descriptions say about fields, values and versions.
#include "tools/scene/SceneSchema.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "resources/RenderContext.h"

namespace scene {
namespace {

using Json = nlohmann::ordered_json;

TEST(SceneSchema, TheCommittedSchemaIsTheGeneratedOne) {
  // New objects take some defaults from the render context; the tool starts with a fresh one,
  // whatever earlier tests in this process left there.
  resources::TheRenderContext() = resources::RenderContext();
  // Reads the committed file from the source tree, not a copy in the build tree.
  const std::filesystem::path committed =
      std::filesystem::path(VIVISTRA_SOURCE_DIR) / "res" / "vivistra-scene.schema.json";
  std::ifstream in(committed, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The file must match the two-space dump exactly, trailing newline included. EXPECT_TRUE prints
  // only the regeneration hint, not the two texts.
  EXPECT_TRUE(text == SceneSchema().dump(2) + "\n")
      << committed << " is out of date; regenerate it with\n"
      << "  scripts/scene schema -o res/vivistra-scene.schema.json";
}

TEST(SceneSchema, ShowsClassesFieldsRangesDefaultsAndVersions) {
  const Json schema = SceneSchema();
  // An absent pointer gives the string "(missing)", so it fails as a readable mismatch instead of
  // throwing.
  const auto at = [&](const std::string& pointer) {
    const Json::json_pointer where(pointer);
    return schema.contains(where) ? schema.at(where) : Json("(missing)");
  };
  struct Case {
    std::string pointer;
    Json expected;
  };
  const std::string slide = "/$defs/DS_SlideContainer/properties/";
  const std::string flame = "/$defs/DS_FlameLight/properties/";
  // Each entry is a JSON pointer into the schema with the value expected there. The fadeIn maximum
  // is the largest uint32.
  const Case cases[] = {
      {"/$schema", "https://json-schema.org/draft/2020-12/schema"},
      {"/additionalProperties", false},
      {"/properties/$schema/type", "string"},
      {"/properties/root/properties/slides/items/else/$ref", "#/$defs/DS_SlideContainer"},
      {"/properties/root/properties/slides/items/then/$ref", "#/$defs/anySlide"},
      {"/$defs/anyLayer/required/0", "class"},
      {slide + "class/const", "DS_SlideContainer"},
      {slide + "version/default", 2},
      {slide + "fadeIn/type", "integer"},
      {slide + "fadeIn/maximum", 4294967295u},
      {slide + "soundConstructors/x-since-version", 2},
      {slide + "objectConstructors/items/$ref", "#/$defs/anyConstructor"},
      {slide + "layer/then/$ref", "#/$defs/anyLayer"},
      {slide + "layer/else/$ref", "#/$defs/DS_2D_Light"},
      {flame + "fireSpeed/x-until-version", 1},
      {flame + "base/properties/camera/x-since-version", 3},
      {flame + "base/properties/picture/x-since-version", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, at(c.pointer)) << c.pointer;
  // fadeIn has no since-version, since it is present from the first version.
  EXPECT_FALSE(schema.contains(Json::json_pointer(slide + "fadeIn/x-since-version")));
  for (const char* kind : {"anySlide", "anyLayer", "anyConstructor"}) {
    const Json& choices = schema["$defs"][kind]["oneOf"];
    EXPECT_FALSE(choices.empty()) << kind;
    for (const Json& choice : choices) {
      const std::string reference = choice["$ref"];
      // substr(1) drops the leading "#" of each reference, leaving a JSON pointer that must
      // resolve inside the schema.
      EXPECT_TRUE(schema.contains(Json::json_pointer(reference.substr(1)))) << reference;
    }
  }
}

}  // namespace
}  // namespace scene
