// The thirteen families as stored records: their names in the registry, what a scene that
// leaves their fields out gets, the fields each version holds, and dump then compile giving
// the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "objects/DS_BirdConstructor.h"
#include "objects/DS_DischargeConstructor.h"
#include "objects/DS_FishConstructor.h"
#include "objects/DS_FlowConstructor.h"
#include "objects/DS_FlowerConstructor.h"
#include "objects/DS_FogConstructor.h"
#include "objects/DS_GhostConstructor.h"
#include "objects/DS_GodRayConstructor.h"
#include "objects/DS_GrassConstructor.h"
#include "objects/DS_LightingConstructor.h"
#include "objects/DS_RainConstructor.h"
#include "objects/DS_SparkleConstructor.h"
#include "objects/DS_StatObjConstructor.h"
#include "scene/ConstructorRecords.h"
#include "scene/SceneTestFiles.h"

namespace {

using nlohmann::json;
using records::As;
using records::Compile;
using records::DumpAndCompile;
using records::ReadOne;

// A record of the family's current version with every field left out.
json Family(const std::string& name) {
  // The current versions are 4 for the flow, 2 for the static sprite and 1 for every other family.
  const int version = name == "DS_FlowConstructor" ? 4 : name == "DS_StatObjConstructor" ? 2 : 1;
  return {{"class", name}, {"version", version}};
}

// Each family is compiled with no fields, read back under the same class name and checked against
// its own defaults. The bytes must survive a dump and recompile.
TEST(FamilyRecords, EachFamilyReadsUnderItsNameWithItsOwnDefaults) {
  struct Case {
    const char* name;
    // A std::function holds the checks because every lambda has its own type.
    std::function<void(const std::shared_ptr<DS_ABObj_Constructor>&)> check;
  };
  const Case cases[] = {
      {"DS_FishConstructor",
       [](const auto& c) {
         EXPECT_FLOAT_EQ(80, As<DS_FishConstructor>(c).maxSpeedX);
         EXPECT_FLOAT_EQ(50, As<DS_FishConstructor>(c).maxSpeedY);
       }},
      {"DS_BirdConstructor", [](const auto& c) { EXPECT_FLOAT_EQ(80, As<DS_BirdConstructor>(c).maxSpeedX); }},
      {"DS_GhostConstructor",
       [](const auto& c) {
         const auto& ghost = As<DS_GhostConstructor>(c);
         EXPECT_FLOAT_EQ(50, ghost.maxSpeedX);
         EXPECT_FLOAT_EQ(0.66f, ghost.pulseSpeed);
         EXPECT_EQ(50u, ghost.transparency.Value());
       }},
      {"DS_GodRayConstructor",
       [](const auto& c) { EXPECT_EQ(80u, As<DS_GodRayConstructor>(c).rayAngle.Value()); }},
      {"DS_SparkleConstructor", [](const auto& c) { EXPECT_TRUE(As<DS_SparkleConstructor>(c).flag); }},
      {"DS_FogConstructor",
       [](const auto& c) {
         const auto& fog = As<DS_FogConstructor>(c);
         EXPECT_FLOAT_EQ(40, fog.maxSpeedY);
         EXPECT_FLOAT_EQ(0.2f, fog.pulseMin);
         EXPECT_EQ(50u, fog.transparency.Value());
       }},
      {"DS_LightingConstructor",
       [](const auto& c) {
         EXPECT_EQ(1u, As<DS_LightingConstructor>(c).blendMode.Value());
         EXPECT_TRUE(As<DS_LightingConstructor>(c).flag);
       }},
      {"DS_GrassConstructor",
       [](const auto& c) { EXPECT_FLOAT_EQ(3, As<DS_GrassConstructor>(c).swayAmplitude); }},
      {"DS_FlowConstructor",
       [](const auto& c) {
         const auto& flow = As<DS_FlowConstructor>(c);
         EXPECT_EQ(0u, flow.direction.Value());
         EXPECT_EQ(0u, flow.bounds[3].mode.Value());
       }},
      {"DS_RainConstructor",
       [](const auto& c) {
         const auto& rain = As<DS_RainConstructor>(c);
         EXPECT_EQ(270u, rain.direction.Value());
         EXPECT_FLOAT_EQ(2000, rain.flowSpeed);
         EXPECT_EQ(1u, rain.orientation.Value());
         EXPECT_FLOAT_EQ(0.5f, rain.scaleMin);
       }},
      {"DS_StatObjConstructor",
       [](const auto& c) { EXPECT_EQ(0u, As<DS_StatObjConstructor>(c).rotation.Value()); }},
      {"DS_FlowerConstructor",
       [](const auto& c) { EXPECT_FLOAT_EQ(1.5f, As<DS_FlowerConstructor>(c).swayAmplitude); }},
      {"DS_DischargeConstructor",
       [](const auto& c) {
         EXPECT_EQ(u"DS_DischargeConstructor", As<DS_DischargeConstructor>(c).ClassName());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case compiles a document holding only its own record.
    const std::vector<std::uint8_t> document = Compile(json::array({Family(c.name)}));
    const auto constructor = ReadOne(document);
    ASSERT_NE(nullptr, constructor);
    EXPECT_EQ(base::Utf8ToUtf16(c.name), constructor->ClassName());
    c.check(constructor);
    EXPECT_EQ(document, DumpAndCompile(document));
  }
}

// The seven records compile into one slide, in the given order. The whole document is read back
// through its slides, unlike ReadOne. Nested "base" fields land in the parent class parts, so
// rain's base flowSpeed of 900 reads as rain.flowSpeed.
TEST(FamilyRecords, StoredFieldsSurviveTheRoundTrip) {
  const json constructors = json::parse(R"([
    {"class": "DS_FishConstructor", "maxSpeedX": 12.5, "base": {"particleCount": 7, "spriteSize": 33,
      "texture": {"name": "common_res.dll", "stamp": 120}, "frameCount": 4, "animateFrames": true}},
    {"class": "DS_GodRayConstructor", "rayAngle": 70},
    {"class": "DS_GrassConstructor", "swayAmplitude": 6},
    {"class": "DS_FlowConstructor", "version": 4, "direction": 250, "driftAmplitude": 4, "driftRate": 2, "flowSpeed": 30,
      "orientation": 2, "bounds": {"left": {"mode": 2, "pauseMin": 100, "pauseMax": 900}}},
    {"class": "DS_StatObjConstructor", "version": 2, "spriteRect": {"centerX": 300, "centerY": 200}, "rotation": 15},
    {"class": "DS_FlowerConstructor", "swayAmplitude": 4},
    {"class": "DS_RainConstructor", "base": {"flowSpeed": 900}}
  ])");
  const std::vector<std::uint8_t> document = Compile(constructors);
  EXPECT_EQ(document, DumpAndCompile(document));
  DocumentParts parts = ReadDocumentParts(document);
  // at(0) throws if the document read back has no slide.
  const auto& read = parts.root->slides.at(0)->objectConstructors;
  ASSERT_EQ(7u, read.size());
  const auto& fish = As<DS_FishConstructor>(read[0]);
  EXPECT_FLOAT_EQ(12.5f, fish.maxSpeedX);
  EXPECT_EQ(7u, fish.particleCount.Value());
  EXPECT_EQ(120, fish.texture.Key().stamp);
  EXPECT_EQ(70u, As<DS_GodRayConstructor>(read[1]).rayAngle.Value());
  const auto& flow = As<DS_FlowConstructor>(read[3]);
  EXPECT_EQ(250u, flow.direction.Value());
  EXPECT_EQ(4u, flow.driftAmplitude.Value());
  EXPECT_EQ(2u, flow.orientation.Value());
  // "left" is stored as bounds[2]. The unset bounds[3] keeps mode 0.
  EXPECT_EQ(2u, flow.bounds[2].mode.Value());
  EXPECT_EQ(900u, flow.bounds[2].pauseMax.Value());
  EXPECT_EQ(0u, flow.bounds[3].mode.Value());
  EXPECT_EQ(15u, As<DS_StatObjConstructor>(read[4]).rotation.Value());
  EXPECT_EQ(300, As<DS_StatObjConstructor>(read[4]).spriteRect.centerX.Value());
  EXPECT_FLOAT_EQ(4, As<DS_FlowerConstructor>(read[5]).swayAmplitude);
  EXPECT_FLOAT_EQ(900, As<DS_RainConstructor>(read[6]).flowSpeed);
}

// Orientation is missing in version 1. Version 2 reads it as a yes/no, so 7 becomes 1. Version 3
// keeps the stored value. The four bounds exist only from version 4 on; earlier versions read them
// as mode 0.
TEST(FamilyRecords, EachFlowVersionHoldsItsOwnFields) {
  struct Case {
    int version;
    std::uint32_t stored;       // orientation as the scene gives it
    std::uint32_t orientation;  // what playback uses
    std::uint32_t leftMode;
  };
  const Case cases[] = {
      {1, 0, 0, 0},  // no orientation, four bounds in mode 0
      {2, 7, 1, 0},  // a yes/no then: nonzero is "with the flow"
      {2, 0, 0, 0}, {3, 3, 3, 0}, {4, 2, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    json flow = {{"class", "DS_FlowConstructor"}, {"version", c.version}, {"direction", 45}};
    // Fields are added only for the versions that hold them, so each document matches its
    // version's layout.
    if (c.version >= 2) flow["orientation"] = c.stored;
    if (c.version >= 4) flow["bounds"] = {{"left", {{"mode", 1}}}};
    const std::vector<std::uint8_t> document = Compile(json::array({flow}));
    const auto readRecord = ReadOne(document);
    const auto& read = As<DS_FlowConstructor>(readRecord);
    EXPECT_EQ(45u, read.direction.Value());
    EXPECT_EQ(c.orientation, read.orientation.Value());
    EXPECT_EQ(c.leftMode, read.bounds[2].mode.Value());
    // Every version, even one with no stored bounds, numbers its four bounds 0 to 3 in order.
    for (std::int32_t i = 0; i < 4; ++i) EXPECT_EQ(i, read.bounds[static_cast<std::size_t>(i)].edgeIndex);
    EXPECT_EQ(document, DumpAndCompile(document)) << "what was read is written back";
  }
  // A version-1 flow is smaller by the orientation and the four bound records.
  const auto v1 = Compile(json::array({{{"class", "DS_FlowConstructor"}, {"version", 1}}}));
  const auto v4 = Compile(json::array({{{"class", "DS_FlowConstructor"}, {"version", 4}}}));
  // Each bound record has the size of a class header built as in Header for a 15-unit name (4 + 30
  // + 4 bytes), plus five 4-byte values: 38 + 20 = 58. Version 4 is therefore 4 + 4 × 58 = 236
  // bytes longer than version 1.
  const std::size_t boundRecord = (4 + 2 * 15 + 4) + 5 * 4;
  EXPECT_EQ(v1.size() + 4 + 4 * boundRecord, v4.size());
}

// A version-1 static sprite stores its own flips. With a version-4 sprite part, those flips are
// the ones read.
TEST(FamilyRecords, AFirstVersionStaticSpriteKeepsItsOwnFlips) {
  const json sprite = json::parse(R"({"class": "DS_StatObjConstructor", "version": 1, "rotation": 30,
      "flipVertical": 1, "flipHorizontal": 5, "base": {"version": 4}})");
  const std::vector<std::uint8_t> document = Compile(json::array({sprite}));
  const auto readRecord = ReadOne(document);
  const auto& read = As<DS_StatObjConstructor>(readRecord);
  EXPECT_EQ(1u, read.flipVertical.Value());
  EXPECT_EQ(5u, read.flipHorizontal.Value());
  EXPECT_EQ(30u, read.rotation.Value());
  EXPECT_EQ(document, DumpAndCompile(document));

  // A sprite part that stores flips of its own has the last word; both are written back.
  const json both = json::parse(R"({"class": "DS_StatObjConstructor", "version": 1, "flipVertical": 1,
      "base": {"version": 6, "flipVertical": 0}})");
  const std::vector<std::uint8_t> twice = Compile(json::array({both}));
  EXPECT_EQ(0u, As<DS_StatObjConstructor>(ReadOne(twice)).flipVertical.Value());
  EXPECT_EQ(twice, DumpAndCompile(twice));
}

// The bytes of a class header: the name as a document string, then the version.
std::vector<std::uint8_t> Header(std::u16string_view name, std::uint8_t version) {
  // The header is three marker bytes and a one-byte length. The cast means that length only holds
  // names of up to 255 units. Each UTF-16 unit follows, low byte first.
  std::vector<std::uint8_t> bytes{0xFF, 0xFE, 0xFF, static_cast<std::uint8_t>(name.size())};
  for (const char16_t unit : name) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  // The version is written as four little-endian bytes, of which only the low one can be set.
  // "DS_RainConstructor" (18 units) gives 4 + 36 + 4 = 44 bytes.
  bytes.insert(bytes.end(), {version, 0, 0, 0});
  return bytes;
}

// Rain stores nothing of its own: right after its header comes the whole flow record.
TEST(FamilyRecords, RainIsStoredAsAFlowRecord) {
  // The rain's direction is given under "base" because it belongs to the flow part.
  const auto rain = Compile(
      json::array({{{"class", "DS_RainConstructor"}, {"version", 1}, {"base", {{"direction", 260}}}}}));
  const auto flow =
      Compile(json::array({{{"class", "DS_FlowConstructor"}, {"version", 4}, {"direction", 260}}}));
  std::vector<std::uint8_t> headers = Header(u"DS_RainConstructor", 1);
  const std::vector<std::uint8_t> flowHeader = Header(u"DS_FlowConstructor", 4);
  headers.insert(headers.end(), flowHeader.begin(), flowHeader.end());
  // The rain header is followed directly by a version-4 flow header, with no rain fields between
  // them.
  EXPECT_NE(rain.end(), std::search(rain.begin(), rain.end(), headers.begin(), headers.end()));
  // The rain document is the flow document with one more class header.
  EXPECT_EQ(flow.size() + Header(u"DS_RainConstructor", 1).size(), rain.size());
  EXPECT_EQ(260u, As<DS_RainConstructor>(ReadOne(rain)).direction.Value());
}

}  // namespace

// A hand-written scene may leave the version out: it means the class's current version, so a
// flow keeps its orientation and bounds.
TEST(FamilyRecords, ARecordWithoutAVersionIsOfTheCurrentVersion) {
  // The record leaves the version out.
  const json flow = {
      {"class", "DS_FlowConstructor"}, {"orientation", 2}, {"bounds", {{"left", {{"mode", 1}}}}}};
  const std::vector<std::uint8_t> document = Compile(json::array({flow}));
  const auto readRecord = ReadOne(document);
  const auto& read = As<DS_FlowConstructor>(readRecord);
  EXPECT_EQ(2u, read.orientation.Value());
  EXPECT_EQ(1u, read.bounds[2].mode.Value());
  json explicitFlow = flow;
  explicitFlow["version"] = 4;
  // The record without a version compiles to the same bytes as one that names version 4.
  EXPECT_EQ(Compile(json::array({explicitFlow})), document);
}
