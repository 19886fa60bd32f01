// The 3D objects as stored records: each field in its place for each version, what a scene
// that leaves fields out gets, and dump then compile giving the same bytes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "document/ByteReader.h"
#include "document/ClassHeader.h"
#include "document/ClassRegistrations.h"
#include "document/ClassRegistry.h"
#include "document/DocumentWriter.h"
#include "objects3d/DS_3D_in_2D_array_Constructor.h"
#include "objects3d/DS_ButterflyConstructor.h"
#include "objects3d/DS_ClockConstructor.h"
#include "tools/scene/SceneTranscoder.h"

namespace objects3d_tests {
namespace {

using nlohmann::json;

// A record written field by field in the documented order.
class Record {
 public:
  // Each writer returns *this, so a record is built as one chain in stored order. Header writes
  // the class name and version through WriteClassHeader.
  Record& Header(std::u16string name, std::int32_t version) {
    document::WriteClassHeader(writer, {std::move(name), version});
    return *this;
  }
  Record& UInt(std::uint32_t value) {
    writer.WriteUInt(&value);
    return *this;
  }
  // This takes a 32-bit value like UInt but goes through WriteULong. The method chosen must match
  // the one the class reads that field with.
  Record& ULong(std::uint32_t value) {
    writer.WriteULong(&value);
    return *this;
  }
  Record& Float(float value) {
    writer.WriteFloat(&value);
    return *this;
  }
  Record& Bool(bool value) {
    writer.WriteBool(&value);
    return *this;
  }
  Record& String(std::u16string value) {
    writer.WriteString(&value);
    return *this;
  }
  // A link is the name string followed by a 64-bit stamp. Read back, the pair is compared as a
  // LinkKey.
  Record& Link(std::u16string name, std::int64_t stamp) {
    writer.WriteString(&name);
    writer.WriteInt64(&stamp);
    return *this;
  }
  Record& File(const DocFileData& file) {
    writer.WriteFileData(&file);
    return *this;
  }
  // The 3D part with its view and constructor parts: count 3, size 70, speed 80, name "N".
  Record& Object3DPart() {
    // Stored order: DS_3D_Obj_Ctrl v1 with count 3, size 70, then the texture link and the mesh
    // link. Next comes DS_ViewObjCtrl v2 with six ULongs (0–5), four floats, a bool and speed 80.
    // Last is the base constructor with name "N". viewRight is the second float, 0.75.
    Header(u"DS_3D_Obj_Ctrl", 1).UInt(3).UInt(70).Link(u"wing.png", 5).Link(u"wing.x", 6);
    Header(u"DS_ViewObjCtrl", 2);
    for (int edge = 0; edge < 6; ++edge) ULong(static_cast<std::uint32_t>(edge));
    Float(0.25f).Float(0.75f).Float(0.1f).Float(0.9f).Bool(false).UInt(80);
    return Header(u"DS_ABObj_Constructor", 1).String(u"N");
  }
  std::vector<std::uint8_t> Bytes() const { return writer.bytes(); }

  DocumentWriter writer;
};

// Classes are registered before reading. The offset check makes sure the reader took exactly the
// record's bytes, no more and no fewer.
std::unique_ptr<DS_ABObj_Constructor> Read(const std::vector<std::uint8_t>& bytes) {
  document::RegisterDocumentClasses();
  document::ByteReader reader(bytes);
  auto object = document::ReadConstructor(reader.stream());
  EXPECT_EQ(bytes.size(), reader.offset()) << "the record ends where its fields end";
  return object;
}

void Expect3DPart(const DS_3D_Obj_Ctrl& object) {
  EXPECT_EQ(3u, object.count.Value());
  EXPECT_EQ(70u, object.size.Value());
  EXPECT_EQ((LinkKey{u"wing.png", 5}), object.texture.Key());
  EXPECT_EQ((LinkKey{u"wing.x", 6}), object.mesh.Key());
  EXPECT_EQ(80u, object.speed.Value());
  EXPECT_FLOAT_EQ(0.75f, object.viewRight);
  EXPECT_EQ(u"N", object.name);
}

TEST(Records3D, ButterflyVersionsOneAndTwo) {
  for (std::int32_t version : {1, 2}) {
    SCOPED_TRACE(version);
    Record record;
    record.Header(u"DS_ButterflyConstructor", version)
        .Link(u"body.png", 1)
        .Link(u"body.x", 2)
        .UInt(20)
        .UInt(30);
    // Version 2 adds the wing scale after the two UInts. A version 1 record leaves it at 1.0.
    if (version >= 2) record.Float(1.5f);
    record.Object3DPart();
    const auto read = Read(record.Bytes());
    const auto* butterfly = dynamic_cast<const DS_ButterflyConstructor*>(read.get());
    ASSERT_NE(nullptr, butterfly);
    EXPECT_EQ((LinkKey{u"body.png", 1}), butterfly->bodyTexture.Key());
    EXPECT_EQ((LinkKey{u"body.x", 2}), butterfly->bodyMesh.Key());
    EXPECT_EQ(20u, butterfly->firstValue.Value());
    // Derived() of the stored 20 must also be 20.
    EXPECT_FLOAT_EQ(20, butterfly->firstValue.Derived());
    EXPECT_EQ(30u, butterfly->secondValue.Value());
    EXPECT_FLOAT_EQ(version >= 2 ? 1.5f : 1.0f, butterfly->wingScale);
    Expect3DPart(*butterfly);
  }
}

TEST(Records3D, Clock) {
  Record record;
  record.Header(u"DS_ClockConstructor", 1);
  // The six ULongs fill clockRect in order: left, right, top, bottom, centerX, centerY. That gives
  // left 10, bottom 60, centerX 30 and centerY 40.
  for (std::uint32_t value : {10u, 50u, 20u, 60u, 30u, 40u}) record.ULong(value);
  record.Link(u"hands.png", 7).Object3DPart();
  const auto read = Read(record.Bytes());
  const auto* clock = dynamic_cast<const DS_ClockConstructor*>(read.get());
  ASSERT_NE(nullptr, clock);
  EXPECT_EQ(10, clock->clockRect.left.Value());
  EXPECT_EQ(60, clock->clockRect.bottom.Value());
  EXPECT_EQ(30, clock->clockRect.centerX.Value());
  EXPECT_EQ(40, clock->clockRect.centerY.Value());
  EXPECT_EQ((LinkKey{u"hands.png", 7}), clock->handsTexture.Key());
  Expect3DPart(*clock);
}

TEST(Records3D, DriftingField) {
  DocFileData mesh;
  mesh.name = u"leaf.x";
  mesh.bytes = {1, 2, 3};
  DocFileData picture;
  picture.name = u"leaf.png";
  picture.bytes = {4, 5};
  Record record;
  // After the name come the count and the two embedded files. The six UInts then follow in order:
  // size, speed, sway, change rate, spin speed, direction.
  record.Header(u"DS_3D_in_2D_array_Constructor", 1).String(u"Leaves").UInt(12).File(mesh).File(picture);
  record.UInt(40).UInt(60).UInt(10).UInt(5).UInt(0).UInt(270);
  record.Header(u"DS_ABObj_Constructor", 1).String(u"Autumn");
  const auto read = Read(record.Bytes());
  const auto* leaves = dynamic_cast<const DS_3D_in_2D_array_Constructor*>(read.get());
  ASSERT_NE(nullptr, leaves);
  // The name is stored twice, and the later constructor part wins: "Autumn" replaces "Leaves".
  EXPECT_EQ(u"Autumn", leaves->name) << "the constructor part sets the name again";
  EXPECT_EQ(12u, leaves->count.Value());
  EXPECT_EQ(mesh, leaves->meshFile);
  EXPECT_EQ(picture, leaves->textureFile);
  EXPECT_EQ(40u, leaves->drift.size.Value());
  EXPECT_EQ(60u, leaves->drift.speed.Value());
  EXPECT_EQ(10u, leaves->drift.sway.Value());
  EXPECT_EQ(5u, leaves->drift.changeRate.Value());
  EXPECT_EQ(0u, leaves->drift.spinSpeed.Value());
  EXPECT_EQ(270, leaves->drift.direction);
  // Direction 270 gives d0 = (0, 1), the same value LeafFallTest expects.
  EXPECT_NEAR(1, leaves->drift.d0.y, 1e-6f) << "the directions follow the stored angle";
}

TEST(Records3D, AScenesDefaultsAndItsRoundTrip) {
  // The scene names only the classes and a few fields, so every other value checked below comes
  // from the defaults the compiler fills in.
  const json scene = {
      {"root",
       {{"slides",
         {{{"objectConstructors",
            {{{"class", "DS_ButterflyConstructor"}},
             {{"class", "DS_ClockConstructor"}, {"base", {{"count", 2}}}},
             {{"class", "DS_3D_in_2D_array_Constructor"}, {"count", 7}, {"direction", 250}}}}}}}}}};
  const auto document = scene::CompileScene(scene, ".");
  const scene::DumpedScene dumped = scene::DumpDocument(document, "objects3d.files");
  const json& constructors = dumped.scene["root"]["slides"][0]["objectConstructors"];
  EXPECT_EQ(2, constructors[0]["version"]);
  EXPECT_EQ(69, constructors[0]["base"]["mesh"]["stamp"]) << "the wing mesh";
  EXPECT_EQ(100, constructors[0]["base"]["size"]);
  EXPECT_EQ(true, constructors[0]["base"]["base"]["flag"]);
  EXPECT_EQ(6, constructors[0]["bodyTexture"]["stamp"]);
  EXPECT_EQ(68, constructors[0]["bodyMesh"]["stamp"]);
  EXPECT_EQ(50, constructors[0]["firstValue"]);
  EXPECT_EQ(72, constructors[1]["handsTexture"]["stamp"]);
  EXPECT_EQ(71, constructors[1]["base"]["texture"]["stamp"]);
  EXPECT_EQ(70, constructors[1]["base"]["mesh"]["stamp"]);
  EXPECT_EQ(400, constructors[1]["base"]["size"]);
  EXPECT_EQ(2, constructors[1]["base"]["count"]);
  EXPECT_EQ(7, constructors[2]["count"]);
  EXPECT_EQ(250, constructors[2]["direction"]);
  EXPECT_EQ(100, constructors[2]["spinSpeed"]);
  // Compiling the dumped JSON text again must give a document equal to the first compile.
  EXPECT_EQ(document, scene::CompileScene(json::parse(dumped.scene.dump(2)), "."));
}

}  // namespace
}  // namespace objects3d_tests
