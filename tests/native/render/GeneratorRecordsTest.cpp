// Plants and lightnings as stored records: their registry names, the order of their class
// parts and values, and dump then compile giving the same bytes.
#include <gtest/gtest.h>

#include "../parameters/TestStream.h"
#include "render/DS_LightningGN.h"
#include "render/DS_Plant.h"
#include "scene/ConstructorRecords.h"

namespace {

using nlohmann::json;
using records::As;

// Each class part nests its parent's values under "base"; CompileScene turns the JSON into bytes
// and ReadDocumentParts reads them back.
TEST(GeneratorRecords, PlantAndLightningReadUnderTheirNamesAndRoundTrip) {
  const json constructors = json::parse(R"([
    {"class": "DS_Plant", "version": 1, "plantSpeed": 50, "frequency": 5, "wMagnitude": 20, "bMagnitude": 7,
     "base": {"rectQuad": {"corner0": {"x": 1, "y": 2, "z": 3}}, "rectWidth": 200, "rectHeight": 120,
       "base": {"center": {"x": 400, "y": 500, "z": 0},
         "base": {"textures": [{"name": "common_res.dll", "stamp": 152}],
                  "effect": {"name": "common_res.dll", "stamp": 150},
                  "color1": {"color": 255, "transparency": 50}, "generatorBlend": 2,
                  "base": {"base": {"name": "reeds"}}}}}},
    {"class": "DS_LightningGN", "version": 1, "coreWidth": 6, "detail": 5, "roughness": 100, "seed": 9,
     "branchLength": 40, "branchAngle": 50, "taper": 60, "branches1": 3, "growTime": 150, "flicker": 30,
     "glowWidth": 40, "randomShape": 1,
     "base": {"startPoint": {"x": 10, "y": 20, "z": 0}, "endPoint": {"x": 600, "y": 700, "z": 0},
       "base": {"textures": [{"name": "common_res.dll", "stamp": 153}, {"name": "common_res.dll", "stamp": 154},
                             {"name": "common_res.dll", "stamp": 155}],
                "effect": {"name": "common_res.dll", "stamp": 151}}}}
  ])");
  const auto bytes =
      scene::CompileScene(json{{"root", {{"slides", {{{"objectConstructors", constructors}}}}}}}, ".");
  // The bytes dumped back to JSON and compiled again must equal the first compile.
  EXPECT_EQ(bytes, records::DumpAndCompile(bytes));
  DocumentParts parts = ReadDocumentParts(bytes);
  const auto& read = parts.root->slides.at(0)->objectConstructors;
  ASSERT_EQ(2u, read.size());
  const auto& plant = As<DS_Plant>(read[0]);
  // Derived values of the stored ones: frequency 5 gives 0.5 and bMagnitude 7 gives 0.014.
  EXPECT_FLOAT_EQ(0.5f, plant.frequency.Derived());
  EXPECT_FLOAT_EQ(0.014f, plant.bMagnitude.Derived());
  EXPECT_EQ((base::Vector3{1, 2, 3}), plant.rectQuad.corners[0].Value());
  EXPECT_FLOAT_EQ(120, plant.rectHeight.Value());
  EXPECT_EQ((base::Vector3{400, 500, 0}), plant.center.Value());
  ASSERT_EQ(1u, plant.textureLinks.size());
  EXPECT_EQ(152, plant.textureLinks[0].Stamp());
  EXPECT_EQ(255u, plant.color1.Value());
  // A stored transparency of 50 gives an alpha of 127.
  EXPECT_EQ(127, plant.color1.Alpha());
  EXPECT_EQ(2u, plant.generatorBlend.Value());
  EXPECT_EQ(u"reeds", plant.name);
  const auto& lightning = As<DS_LightningGN>(read[1]);
  // Roughness 100 gives 0.4, branchAngle 50 gives 50π/200, taper 60 gives 0.4 and flicker 30 gives
  // 0.3.
  EXPECT_FLOAT_EQ(0.4f, lightning.roughness.Derived());
  EXPECT_FLOAT_EQ(50 * 3.1415927f / 200, lightning.branchAngle.Derived());
  EXPECT_FLOAT_EQ(0.4f, lightning.taper.Derived());
  EXPECT_FLOAT_EQ(0.3f, lightning.flicker.Derived());
  EXPECT_EQ(1u, lightning.randomShape.Value());
  EXPECT_EQ((base::Vector3{600, 700, 0}), lightning.endPoint.Value());
  EXPECT_EQ(3u, lightning.textureLinks.size());
}

// Distinct values at the first, the last unsigned and the long field let the read-back show that
// the order holds.
TEST(GeneratorRecords, LightningStoresItsTwentyValuesThenItsBaseParts) {
  DS_LightningGN lightning;
  lightning.coreWidth.SetValue(1, nullptr);
  lightning.glowWidth.SetValue(19, nullptr);
  lightning.randomShape.SetValue(20, nullptr);
  parameters::TestStream stream;
  lightning.Write(&stream);
  const std::vector<std::string>& ops = stream.operations;
  ASSERT_GE(ops.size(), 23u);
  EXPECT_EQ("WriteString", ops[0]);  // class header
  EXPECT_EQ("WriteInt", ops[1]);
  // Entries 2 through 20 are the 19 unsigned values.
  for (std::size_t i = 2; i < 21; ++i) EXPECT_EQ("WriteUInt", ops[i]) << i;
  EXPECT_EQ("WriteULong", ops[21]);   // randomShape
  EXPECT_EQ("WriteString", ops[22]);  // the DS_StringGenerator part's header
  // The header is read by hand because ReadBody takes the version and starts after it; AtEnd then
  // shows the body consumed every base part too.
  stream.Rewind();
  std::u16string name;
  std::int32_t version = 0;
  stream.ReadString(&name);
  stream.ReadInt(&version);
  DS_LightningGN read;
  read.ReadBody(&stream, version);
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_EQ(19u, read.glowWidth.Value());
  EXPECT_EQ(20u, read.randomShape.Value());
}

}  // namespace
