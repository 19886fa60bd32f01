// The effect particle systems and static text as stored records: registered under their names,
// their defaults, their fields read into place, a first-version position part without a box,
// and dump then compile giving the same bytes.
#include <gtest/gtest.h>

#include "objects/DS_DischargeFXConstructor.h"
#include "objects/DS_ExplosionConstructor.h"
#include "objects/DS_StaticTextConstructor.h"
#include "scene/ConstructorRecords.h"

namespace {

using nlohmann::json;
using records::As;
using records::Compile;
using records::DumpAndCompile;
using records::ReadOne;

// Each nested "base" holds the next class part down: the glow part, then the effect link part,
// then the particle part. Derived values scale the stored integers: jitter 20 gives 0.2, pathSpeed
// 100 gives 10, and glowIntensity 150 gives 1.5.
TEST(EffectRecords, ADischargeReadsItsOwnGlowAndEffectFields) {
  const json discharge = json::parse(R"({"class": "DS_DischargeFXConstructor", "version": 1,
      "startPoint": {"x": 10, "y": 20, "z": 0}, "endPoint": {"x": 700, "y": 30, "z": 0}, "jitter": 20,
      "dischargeKind": 0, "pathSpeed": 100,
      "base": {"glowColor": 16711680, "glowIntensity": 150,
               "base": {"effectLink": {"name": "common_res.dll", "stamp": 97},
                        "base": {"particleCount": 12}}}})");
  // Compile turns the JSON array into document bytes, and ReadOne reads back the one constructor
  // those bytes hold.
  const std::vector<std::uint8_t> document = Compile(json::array({discharge}));
  const auto record = ReadOne(document);
  // As views the record as the named class. The reference depends on `record` outliving it.
  const auto& read = As<DS_DischargeFXConstructor>(record);
  EXPECT_FLOAT_EQ(700, read.endPoint.Value().x);
  EXPECT_FLOAT_EQ(0.2f, read.jitter.Derived());
  EXPECT_EQ(0u, read.dischargeKind.Value());
  EXPECT_FLOAT_EQ(10, read.pathSpeed.Derived());
  EXPECT_FLOAT_EQ(0.0f, read.flickerInterval.Derived()) << "the default 100 stored";
  EXPECT_EQ(0xFF0000u, read.glowColor.Value());
  EXPECT_FLOAT_EQ(1.5f, read.glowIntensity.Derived());
  EXPECT_EQ((LinkKey{u"common_res.dll", 97}), read.effectLink.Key());
  EXPECT_EQ(12u, read.particleCount.Value());
  // Dumping what was read and compiling it again must reproduce the document byte for byte.
  EXPECT_EQ(document, DumpAndCompile(document));
}

TEST(EffectRecords, DefaultsOfAScenThatLeavesTheFieldsOut) {
  const auto discharge =
      ReadOne(Compile(json::array({{{"class", "DS_DischargeFXConstructor"}, {"version", 1}}})));
  const auto& d = As<DS_DischargeFXConstructor>(discharge);
  EXPECT_EQ(50u, d.spriteSize.Value());
  EXPECT_EQ(1u, d.blendMode.Value());
  EXPECT_EQ(0xFFFFCCu, d.color.Value());
  EXPECT_EQ(0xFF9900u, d.glowColor.Value());
  EXPECT_FLOAT_EQ(5, d.pathSpeed.Derived());
  // The explosion and the static text are checked the same way. Each has its own default effect
  // link stamp.
  const auto explosion =
      ReadOne(Compile(json::array({{{"class", "DS_ExplosionConstructor"}, {"version", 1}}})));
  const auto& e = As<DS_ExplosionConstructor>(explosion);
  EXPECT_EQ(250u, e.spriteSize.Value());
  EXPECT_EQ(100u, e.speed.Value());
  EXPECT_FLOAT_EQ(0.79f, e.noiseScaleA.Derived());
  EXPECT_FLOAT_EQ(0.25f, e.noiseSpeed.Speed());
  EXPECT_EQ((LinkKey{u"common_res.dll", 99}), e.effectLink.Key());
  const auto text = ReadOne(Compile(json::array({{{"class", "DS_StaticTextConstructor"}, {"version", 1}}})));
  const auto& t = As<DS_StaticTextConstructor>(text);
  EXPECT_EQ(255u, t.color.Value());
  EXPECT_EQ(32, t.font.height);
  EXPECT_EQ(700u, t.font.weight);
  EXPECT_EQ(u"Arial", t.font.faceName);
  EXPECT_EQ((LinkKey{u"common_res.dll", 97}), t.effectLink.Key());
}

// Here the position part is version 2, so it carries fxPosition and the two box values. The
// explosion and the text each read their own fields plus that part.
TEST(EffectRecords, AnExplosionAndATextReadTheirFieldsAndThePositionPart) {
  const json explosion = json::parse(R"({"class": "DS_ExplosionConstructor", "version": 1,
      "noiseDirection": 90, "growTimeFx": 800, "restTimeFx": 200, "explosionSeed": 9, "randomNoise": 1,
      "color2Fx": 255,
      "base": {"version": 2, "fxPosition": {"x": 300, "y": 200, "z": 0}, "boxHeight": 5, "boxWidth": 6}})");
  const json text = json::parse(R"({"class": "DS_StaticTextConstructor", "version": 1,
      "verticalAlign": 2, "horizontalAlign": 1, "text": "Hello", "font": {"height": 40, "faceName": "Tahoma"},
      "fadeInTimeText": 300, "delayTimeText": 100,
      "base": {"version": 2, "fxPosition": {"x": 400, "y": 300, "z": 0}, "boxHeight": 80, "boxWidth": 300}})");
  const std::vector<std::uint8_t> document = Compile(json::array({explosion}));
  const auto readExplosion = ReadOne(document);
  const auto& e = As<DS_ExplosionConstructor>(readExplosion);
  EXPECT_EQ(90u, e.noiseDirection.Value());
  EXPECT_EQ(800u, e.growTimeFx.Value());
  EXPECT_EQ(200u, e.restTimeFx.Value());
  EXPECT_EQ(9u, e.explosionSeed.Value());
  EXPECT_EQ(1u, e.randomNoise.Value());
  EXPECT_EQ(255u, e.color2Fx.Value());
  EXPECT_FLOAT_EQ(300, e.fxPosition.Value().x);
  EXPECT_EQ(6u, e.boxWidth.Value());
  EXPECT_EQ(document, DumpAndCompile(document));

  const std::vector<std::uint8_t> textDocument = Compile(json::array({text}));
  const auto readText = ReadOne(textDocument);
  const auto& t = As<DS_StaticTextConstructor>(readText);
  EXPECT_EQ(2, t.verticalAlign.Value());
  EXPECT_EQ(1, t.horizontalAlign.Value());
  EXPECT_EQ(u"Hello", t.text.Value());
  EXPECT_EQ(40, t.font.height);
  EXPECT_EQ(u"Tahoma", t.font.faceName);
  EXPECT_EQ(300u, t.fadeInTimeText.Value());
  EXPECT_EQ(100u, t.delayTimeText.Value());
  EXPECT_EQ(300u, t.boxWidth.Value());
  EXPECT_EQ(80u, t.boxHeight.Value());
  EXPECT_EQ(textDocument, DumpAndCompile(textDocument));
}

// The two records differ only in the position part's version and a box width.
TEST(EffectRecords, AFirstVersionPositionPartHasNoBox) {
  const json v1 = json::parse(R"({"class": "DS_ExplosionConstructor", "version": 1,
      "base": {"version": 1, "fxPosition": {"x": 1, "y": 2, "z": 3}}})");
  const json v2 = json::parse(R"({"class": "DS_ExplosionConstructor", "version": 1,
      "base": {"version": 2, "fxPosition": {"x": 1, "y": 2, "z": 3}, "boxWidth": 6}})");
  const std::vector<std::uint8_t> first = Compile(json::array({v1}));
  const std::vector<std::uint8_t> second = Compile(json::array({v2}));
  // Version 2 stores two unsigned box values that version 1 lacks, so its document is 8 bytes
  // longer. boxHeight is written even though the JSON leaves it out.
  EXPECT_EQ(first.size() + 8, second.size()) << "two unsigned values";
  EXPECT_EQ(6u, As<DS_ExplosionConstructor>(ReadOne(second)).boxWidth.Value());
  // A version-1 part reads boxWidth as 0 but still reads all three position coordinates.
  EXPECT_EQ(0u, As<DS_ExplosionConstructor>(ReadOne(first)).boxWidth.Value());
  EXPECT_FLOAT_EQ(3, As<DS_ExplosionConstructor>(ReadOne(first)).fxPosition.Value().z);
  // The round trip keeps the first-version layout and adds no box bytes.
  EXPECT_EQ(first, DumpAndCompile(first));
}

}  // namespace
