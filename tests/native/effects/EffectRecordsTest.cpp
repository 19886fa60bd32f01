// The image effects as stored records: their names in the registry, their defaults, the fields
// each version holds, flags read as any non-zero value, and dump then compile giving the same
// bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/CrtRandom.h"
#include "base/GuidGenerator.h"
#include "effects/DS_BackgroundCopy.h"
#include "effects/DS_BendFX.h"
#include "effects/DS_ExpandFX.h"
#include "effects/DS_FireFX.h"
#include "effects/DS_LightFX.h"
#include "effects/DS_MoveFX.h"
#include "effects/DS_PatternBrushC.h"
#include "effects/DS_RadialWaveFX.h"
#include "effects/DS_RotationFX.h"
#include "effects/DS_WaterFX.h"
#include "effects/DS_WaterfallFX.h"
#include "effects/DS_WavesFX.h"
#include "scene/ConstructorRecords.h"

namespace {

using nlohmann::json;
using records::As;
using records::Compile;
using records::DumpAndCompile;
using records::ReadOne;

// Wraps one record in a one-element array, compiles it and reads back its single constructor.
// Because Compile throws on a field the record's version cannot hold, Read throws too for such
// records.
std::shared_ptr<DS_ABObj_Constructor> Read(const json& record) {
  return ReadOne(Compile(json::array({record})));
}

// Effect id 0 means no library effect file, so the name must be empty and the stamp is not
// checked. Any other id expects "common_res.dll" with that id as its stamp.
void ExpectLibraryEffect(const DS_FX_Constructor& effect, std::int64_t id) {
  EXPECT_EQ(id == 0 ? u"" : u"common_res.dll", effect.effectFile.Name());
  if (id != 0) {
    EXPECT_EQ(id, effect.effectFile.Stamp());
  }
}

// Each record names only its class, so every field takes its default. The loop checks the defaults
// shared through the DS_FX_Constructor base, then the case's own check lambda checks the class's
// fields.
TEST(EffectRecords, EachEffectReadsUnderItsNameWithItsOwnDefaults) {
  struct Case {
    const char* name;
    std::int64_t effectId;
    // Expected Speed() of the default speed; it differs per class, e.g. 40 for light, 25 for waves
    // and 50 for radial waves.
    float speed;
    std::function<void(const std::shared_ptr<DS_ABObj_Constructor>&)> check;
  };
  // DS_PatternBrush and DS_PatternBrushC share effect id 78. Rotation, waterfall and bend expect
  // id 0, an empty effect-file name.
  const Case cases[] = {
      {"DS_BackgroundCopy", 75, 0, [](const auto& c) { EXPECT_EQ(0u, As<DS_BackgroundCopy>(c).shiftX); }},
      {"DS_LightFX", 76, 40,
       [](const auto& c) { EXPECT_FLOAT_EQ(0.4f, As<DS_LightFX>(c).multiplier.Derived()); }},
      {"DS_WavesFX", 77, 25,
       [](const auto& c) {
         // Derived values of the stored defaults: amplitude 0.0125 and wavelength 0.026. The
         // values test builds its expected frequency as 1/0.026 from this wavelength.
         EXPECT_FLOAT_EQ(0.0125f, As<DS_WavesFX>(c).amplitude.Derived());
         EXPECT_FLOAT_EQ(0.026f, As<DS_WavesFX>(c).wavelength.Derived());
       }},
      {"DS_PatternBrush", 78, 1,
       [](const auto& c) { EXPECT_FLOAT_EQ(1, As<DS_PatternBrush>(c).patternSize.Derived()); }},
      {"DS_PatternBrushC", 78, 1,
       [](const auto& c) { EXPECT_FLOAT_EQ(1, As<DS_PatternBrushC>(c).patternSize.Derived()); }},
      {"DS_WaterFX", 90, 1,
       [](const auto& c) {
         // Water is the one class whose default pattern scale derives 0.6 rather than 1; the
         // loop's pattern-scale check makes the same exception.
         const auto& water = As<DS_WaterFX>(c);
         EXPECT_FLOAT_EQ(0.6f, water.patternScale.Derived());
         EXPECT_EQ(40u, water.angle.Value());
         EXPECT_EQ(0xFFFFFF, water.color);
         // The default bump map is a link whose stamp is 89.
         EXPECT_EQ(89, water.bump.Stamp());
       }},
      {"DS_MoveFX", 91, 1,
       [](const auto& c) { EXPECT_FLOAT_EQ(0.01f, As<DS_MoveFX>(c).strength.Derived()); }},
      {"DS_FireFX", 92, 1,
       [](const auto& c) {
         const auto& fire = As<DS_FireFX>(c);
         // Fire's defaults hold two links, pattern stamp 93 and noise stamp 8, besides its colours
         // and levels.
         EXPECT_EQ(93, fire.pattern.Stamp());
         EXPECT_EQ(8, fire.noise.Stamp());
         EXPECT_FLOAT_EQ(0, fire.density.Derived());
         EXPECT_FLOAT_EQ(0.3f, fire.brightness.Derived());
         EXPECT_EQ(0x00FFFF, fire.color1);
       }},
      {"DS_ExpandFX", 102, 1,
       [](const auto& c) { EXPECT_FLOAT_EQ(0.25f, As<DS_ExpandFX>(c).expand.Derived()); }},
      {"DS_RadialWaveFX", 103, 50,
       [](const auto& c) { EXPECT_FLOAT_EQ(75, As<DS_RadialWaveFX>(c).ringScale.Derived()); }},
      {"DS_RotationFX", 0, 0,
       [](const auto& c) { EXPECT_FLOAT_EQ(0, As<DS_RotationFX>(c).ellipseRatio.Derived()); }},
      {"DS_WaterfallFX", 0, 0,
       [](const auto& c) { EXPECT_FLOAT_EQ(1, As<DS_WaterfallFX>(c).fade.Derived()); }},
      {"DS_BendFX", 0, 0, [](const auto& c) { EXPECT_FLOAT_EQ(0, As<DS_BendFX>(c).bend.Derived()); }},
  };
  for (const Case& c : cases) {
    // Names the failing class in gtest's output, since all classes run in one test.
    SCOPED_TRACE(c.name);
    const auto constructor = Read({{"class", c.name}});
    ASSERT_NE(nullptr, constructor);
    // The constructor reports the registry name it was read under, in UTF-16. So DS_PatternBrush
    // and DS_PatternBrushC each keep their own name even though they share an effect id.
    EXPECT_EQ(base::Utf8ToUtf16(c.name), constructor->ClassName());
    // Every effect must be readable as the common DS_FX_Constructor base. The shared checks below
    // go through that view.
    const auto& effect = As<DS_FX_Constructor>(constructor);
    ExpectLibraryEffect(effect, c.effectId);
    EXPECT_FLOAT_EQ(c.speed, effect.speed.Speed());
    // Only DS_WaterFX defaults to 0.6; every other class defaults to 1.
    EXPECT_FLOAT_EQ(c.name == std::string("DS_WaterFX") ? 0.6f : 1.0f, effect.patternScale.Derived());
    // Full screen is off by default for every class.
    EXPECT_EQ(0, effect.fullScreen.Value());
    c.check(constructor);
  }
}

// Each record sets non-default fields, some inside nested "base" parts down to the name.
// Compiling, dumping back to records and compiling again must give byte-identical documents, so no
// field is lost or rewritten on the way.
TEST(EffectRecords, DumpThenCompileGivesTheSameBytes) {
  const json effects = json::parse(R"([
    {"class": "DS_BackgroundCopy", "rectangle": {"centerX": 40, "centerY": 30}, "shiftX": 1,
     "base": {"speed": 7, "fullScreen": 1, "maskName": "sky", "maskFlag": false,
              "effectFile": {"name": "copy.fx", "stamp": 4}, "patternScale": 20,
              "region": {"corner0": {"x": 1, "y": 2, "z": 3}}, "extraInteger": 9, "base": {"name": "Copy"}}},
    {"class": "DS_LightFX", "multiplier": 70, "mode": 2},
    {"class": "DS_WavesFX", "amplitude": 10, "wavelength": 99, "angle": 45, "normalFlag": 1},
    {"class": "DS_PatternBrush", "pattern": {"name": "common_res.dll", "stamp": 122}, "flipVertical": 1, "angle": 30},
    {"class": "DS_PatternBrushC", "base": {"patternSize": 50}},
    {"class": "DS_WaterFX", "lens": 0, "angle": 200, "color": 255},
    {"class": "DS_MoveFX", "mode": 1, "backStrength": 40, "base": {"strength": 10, "angle": 90}},
    {"class": "DS_FireFX", "color1": 1, "color2": 2, "bandWidth": 0},
    {"class": "DS_ExpandFX", "contract": 30, "base": {"centre": {"x": 10, "y": 20, "z": 0}}},
    {"class": "DS_RadialWaveFX", "ringScale": 0, "outward": 1},
    {"class": "DS_RotationFX", "ellipseRatio": 500, "reverse": 1},
    {"class": "DS_WaterfallFX", "layerCount": 3, "noiseMap": {"name": "common_res.dll", "stamp": 8}, "off": 1},
    {"class": "DS_BendFX", "bendForward": 3, "noise": 1}
  ])");
  for (const json& effect : effects) {
    // Puts the whole record into a failure's output.
    SCOPED_TRACE(effect.dump());
    const auto document = Compile(json::array({effect}));
    EXPECT_EQ(document, DumpAndCompile(document));
    // The compiled document must also read back to a constructor.
    ASSERT_NE(nullptr, ReadOne(document));
  }
}

// A mask key given as a braced GUID string in the base part is stored as a GUID. Formatting that
// GUID gives the same text back, next to the mask's name and flag.
TEST(EffectRecords, TheMaskKeyTravelsAsItsGuid) {
  const auto effect = Read(json::parse(R"({"class": "DS_LightFX",
      "base": {"maskGuid": "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}", "maskName": "lake", "maskFlag": false}})"));
  const auto& light = As<DS_LightFX>(effect);
  EXPECT_EQ(u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}", base::FormatGuid(light.maskKey.guid));
  EXPECT_EQ(u"lake", light.maskKey.name);
  EXPECT_FALSE(light.maskKey.flag);
}

TEST(EffectRecords, EarlierBaseVersionsKeepTheLaterFieldsDefaults) {
  // Version 1 ends after the effect link: pattern scale 1, the default region and extra integer;
  // version 2 adds the pattern scale only.
  const auto v1 = Read(json::parse(R"({"class": "DS_LightFX", "base": {"version": 1, "speed": 3}})"));
  // Version 1 has no pattern scale in the record, so it keeps the derived default of 1; the speed
  // before it is still read.
  EXPECT_FLOAT_EQ(1, As<DS_FX_Constructor>(v1).patternScale.Derived());
  EXPECT_FLOAT_EQ(3, As<DS_FX_Constructor>(v1).speed.Speed());
  const auto v2 =
      Read(json::parse(R"({"class": "DS_LightFX", "base": {"version": 2, "patternScale": 100}})"));
  // In version 2 a stored pattern scale of 100 derives 2.
  EXPECT_FLOAT_EQ(2, As<DS_FX_Constructor>(v2).patternScale.Derived());
  // Version 2 holds no extra integer, so it stays 0.
  EXPECT_EQ(0, As<DS_FX_Constructor>(v2).extraInteger.Value());
  // Compile rejects a field that the record's version cannot hold.
  EXPECT_THROW(Compile(json::array(
                   {json::parse(R"({"class": "DS_LightFX", "base": {"version": 2, "extraInteger": 4}})")})),
               std::exception);
  // A version-1 document compiles smaller than a version-3 one, since the later version writes the
  // fields the earlier one lacks.
  EXPECT_LT(Compile(json::array({json::parse(R"({"class": "DS_LightFX", "base": {"version": 1}})")})).size(),
            Compile(json::array({json::parse(R"({"class": "DS_LightFX", "base": {"version": 3}})")})).size());
}

TEST(EffectRecords, AFirstVersionMoveSwingsSymmetrically) {
  // Version 1 of DS_MoveFX has no back strength of its own. It takes the strength's value, so
  // stored 70 derives 0.014 for both.
  const auto v1 = Read(json::parse(R"({"class": "DS_MoveFX", "version": 1, "base": {"strength": 70}})"));
  const auto& move = As<DS_MoveFX>(v1);
  EXPECT_FLOAT_EQ(move.strength.Derived(), move.backStrength.Derived());
  EXPECT_FLOAT_EQ(0.014f, move.backStrength.Derived());
  const auto v2 = Read(json::parse(R"({"class": "DS_MoveFX", "version": 2, "base": {"strength": 70}})"));
  // Version 2 with no back strength given leaves it at 0.
  EXPECT_FLOAT_EQ(0, As<DS_MoveFX>(v2).backStrength.Derived());
}

TEST(EffectRecords, FireAndRadialWavesOfTheFirstVersionHaveNoFieldsOfTheirOwn) {
  // Version-1 fire keeps every own field at its default, e.g. color1 0x00FFFF. Setting any own
  // field, such as color1, makes Compile throw.
  const auto fire = Read(json::parse(R"({"class": "DS_FireFX", "version": 1})"));
  EXPECT_EQ(0x00FFFF, As<DS_FireFX>(fire).color1);
  EXPECT_THROW(Compile(json::array({json::parse(R"({"class": "DS_FireFX", "version": 1, "color1": 5})")})),
               std::exception);
  // Version-1 radial waves behave the same way: amplitude keeps 0.0125, and "outward" cannot be
  // stored.
  const auto waves = Read(json::parse(R"({"class": "DS_RadialWaveFX", "version": 1})"));
  EXPECT_FLOAT_EQ(0.0125f, As<DS_RadialWaveFX>(waves).amplitude.Derived());
  EXPECT_THROW(
      Compile(json::array({json::parse(R"({"class": "DS_RadialWaveFX", "version": 1, "outward": 1})")})),
      std::exception);
}

TEST(EffectRecords, ASecondVersionFireKeepsTheRegionAndExtraIntegerInItsOwnPart) {
  // Version 2 of fire stores region and extra integer in its own part, next to its colours, over a
  // version-2 base.
  const auto fire = Read(json::parse(R"({"class": "DS_FireFX", "version": 2,
      "region": {"corner3": {"x": 5, "y": 6, "z": 7}}, "extraInteger": 12, "color1": 77,
      "base": {"version": 2}})"));
  const auto& f = As<DS_FireFX>(fire);
  // Corner 3 of the region was given as (5, 6, 7); its y reads 6.
  EXPECT_FLOAT_EQ(6, f.region.corners[3].Value().y);
  EXPECT_EQ(12, f.extraInteger.Value());
  EXPECT_EQ(77, f.color1);
  // The third version keeps them in the base part only.
  EXPECT_THROW(
      Compile(json::array({json::parse(R"({"class": "DS_FireFX", "version": 3, "extraInteger": 1})")})),
      std::exception);
}

// The C variant's base part is a complete DS_PatternBrush record, with its own version and its own
// base. Values set there, such as flips, size and speed, are read into the C object, but its class
// name stays DS_PatternBrushC.
TEST(EffectRecords, ThePatternBrushCStoresAWholePatternBrushAsItsPart) {
  const auto brush = Read(json::parse(R"({"class": "DS_PatternBrushC",
      "base": {"version": 1, "flipHorizontal": 1, "patternSize": 300, "base": {"speed": 9}}})"));
  const auto& c = As<DS_PatternBrushC>(brush);
  EXPECT_EQ(1u, c.flipHorizontal);
  // A stored size of 300 derives 3.
  EXPECT_FLOAT_EQ(3, c.patternSize.Derived());
  // A stored speed of 9 gives Speed() 9 × 0.02 = 0.18 for this class.
  EXPECT_FLOAT_EQ(9 * 0.02f, c.speed.Speed());
  EXPECT_EQ(u"DS_PatternBrushC", brush->ClassName());
}

TEST(EffectRecords, FlagsReadAsAnyNonZeroValue) {
  // 4294967295 is the largest 32-bit value. Both it and a full-screen value of 2 must read as set
  // flags, not be rejected or wrapped to 0.
  const auto copy = Read(json::parse(R"({"class": "DS_BackgroundCopy", "shiftX": 4294967295,
      "base": {"fullScreen": 2}})"));
  EXPECT_NE(0u, As<DS_BackgroundCopy>(copy).shiftX);
  // A clone of the read constructor draws with technique "MainFX". The technique is a narrow
  // string, so it is converted to UTF-16 to compare.
  auto object = As<DS_BackgroundCopy>(copy).Clone();
  EXPECT_EQ(u"MainFX", base::Utf8ToUtf16(std::string(object->Technique())));
}

TEST(EffectRecords, NewIdentitiesAreFreshAndLeaveTheProgramsRandomSequenceAlone) {
  // Seeds the program's random sequence with 5 and takes the first value that seed gives from a
  // separate generator. After making two effects and a new identity, the next program value must
  // still be that one, so GUIDs never draw from base::Rand.
  base::SRand(5);
  const int expected = base::CrtRandom(5).Next();
  DS_LightFX first;
  DS_LightFX second;
  // Two effects made in a row get different mask GUIDs.
  EXPECT_NE(first.maskKey.guid, second.maskKey.guid);
  const base::Guid before = first.maskKey.guid;
  first.NewIdentity();
  // NewIdentity replaces the mask GUID.
  EXPECT_NE(before, first.maskKey.guid);
  EXPECT_EQ(expected, base::Rand());
  // A version-4 GUID, as Windows makes them.
  EXPECT_EQ(0x40, first.maskKey.guid.bytes[7] & 0xF0);
  // The top two bits of byte 8 are 10, the RFC 4122 variant.
  EXPECT_EQ(0x80, first.maskKey.guid.bytes[8] & 0xC0);
}

}  // namespace
