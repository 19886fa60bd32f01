// Rectangle, quad, direction and font parameters: stored forms through the document reader and
// writer, defaults, derived values.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RecordingControl.h"
#include "document/ByteReader.h"
#include "document/DocumentWriter.h"
#include "document/StreamFieldReader.h"
#include "document/StreamFieldWriter.h"
#include "parameters/CompositeFields.h"
#include "parameters/FontMediaParam.h"
#include "parameters/MediaDirection.h"
#include "parameters/MediaQuad.h"
#include "parameters/MediaRectangle.h"

namespace parameters {
namespace {

using Operations = std::vector<std::string>;

// Writes what `describe` describes with the document writer.
template <class Describe>
std::vector<std::uint8_t> Written(Describe describe) {
  // The field writer passes each field that describe visits on to the document writer. The bytes
  // come back in visiting order.
  DocumentWriter writer;
  StreamFieldWriter fields(writer);
  describe(fields);
  return writer.bytes();
}

// Reads the bytes through `describe` with the document reader; every byte must be taken.
template <class Describe>
void ReadAll(const std::vector<std::uint8_t>& bytes, Describe describe) {
  // Reads the bytes through the same describe function. The offset check fails if describe takes
  // fewer or more fields than the bytes hold.
  document::ByteReader reader(bytes);
  StreamFieldReader fields(reader.stream());
  describe(fields);
  EXPECT_EQ(bytes.size(), reader.offset());
}

TEST(MediaRectangle, SixUnsignedValuesInOrderLeftRightTopBottomCentre) {
  DocumentWriter stored;
  // The last value, 0xFFFFFFFB, is read into the signed centerY as -5.
  for (std::uint32_t value : {1u, 2u, 3u, 4u, 5u, 0xFFFFFFFBu}) stored.WriteULong(&value);

  std::vector<std::string> log;
  RecordingControl observer(&log, "observer");
  MediaRectangle rectangle;
  // The observer on left must stay silent while the fields are read; the empty log checks this.
  rectangle.left.AddObserver(&observer);
  ReadAll(stored.bytes(), [&](FieldVisitor& fields) { DescribeRectangle(fields, "rect", rectangle); });

  EXPECT_EQ(1, rectangle.left.Value());
  EXPECT_EQ(2, rectangle.right.Value());
  EXPECT_EQ(3, rectangle.top.Value());
  EXPECT_EQ(4, rectangle.bottom.Value());
  EXPECT_EQ(5, rectangle.centerX.Value());
  EXPECT_EQ(-5, rectangle.centerY.Value());
  EXPECT_TRUE(log.empty());
  // Writing the rectangle back must reproduce the stored bytes exactly.
  EXPECT_EQ(stored.bytes(),
            Written([&](FieldVisitor& fields) { DescribeRectangle(fields, "rect", rectangle); }));
}

TEST(MediaQuad, CornersFromCentreAndSize) {
  MediaQuad quad;
  // Centre (10, 20, 3), width 4 and height 6 put x at 10 ± 2 and y at 20 ± 3. The corners come in
  // order min-x/min-y, min-x/max-y, max-x/min-y, max-x/max-y, all with z = 3.
  quad.SetFromCenter({10, 20, 3}, 4, 6);
  const base::Vector3 expected[] = {{8, 17, 3}, {8, 23, 3}, {12, 17, 3}, {12, 23, 3}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(expected[i], quad.corners[i].Value()) << "corner " << i;
}

TEST(MediaQuad, TwelveFloatsCornerByCorner) {
  DocumentWriter stored;
  // The floats 1 to 12 are written in order. Corner i takes 3i+1, 3i+2 and 3i+3 as its x, y and z.
  for (int i = 1; i <= 12; ++i) {
    const float value = static_cast<float>(i);
    stored.WriteFloat(&value);
  }
  MediaQuad quad;
  ReadAll(stored.bytes(), [&](FieldVisitor& fields) { DescribeQuad(fields, "quad", quad); });
  for (int i = 0; i < 4; ++i) {
    const float first = static_cast<float>(3 * i + 1);
    EXPECT_EQ((base::Vector3{first, first + 1, first + 2}), quad.corners[i].Value()) << "corner " << i;
  }
  EXPECT_EQ(stored.bytes(), Written([&](FieldVisitor& fields) { DescribeQuad(fields, "quad", quad); }));
}

void ExpectNear(const base::Vector4& expected, const base::Vector4& actual) {
  EXPECT_NEAR(expected.x, actual.x, 1e-6f);
  EXPECT_NEAR(expected.y, actual.y, 1e-6f);
  EXPECT_NEAR(expected.z, actual.z, 1e-6f);
  EXPECT_NEAR(expected.w, actual.w, 1e-6f);
}

TEST(MediaDirection, AxesRotatedByTheAngle) {
  struct Case {
    unsigned int degrees;
    base::Vector4 axisX, axisY;
  };
  // Axis X is (cos, sin) and axis Y is (-sin, cos). 450° gives the same axes as 90°.
  const Case cases[] = {
      {0, {1, 0, 0, 0}, {0, 1, 0, 0}},    {30, {0.8660254f, 0.5f, 0, 0}, {-0.5f, 0.8660254f, 0, 0}},
      {90, {0, 1, 0, 0}, {-1, 0, 0, 0}},  {270, {0, -1, 0, 0}, {1, 0, 0, 0}},
      {450, {0, 1, 0, 0}, {-1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    const MediaDirection constructed(c.degrees);
    ExpectNear(c.axisX, constructed.AxisX());
    ExpectNear(c.axisY, constructed.AxisY());

    // A direction read or changed after construction points the new way too.
    MediaDirection changed(45);
    // The second direction starts at 45°, so it only points the case's way if SetValue updates the
    // axes. The copy checks that copying keeps them.
    changed.SetValue(c.degrees, nullptr);
    const MediaDirection copy(changed);
    ExpectNear(c.axisX, changed.AxisX());
    ExpectNear(c.axisY, copy.AxisY());
  }
}

TEST(FontMediaParam, DefaultsAndStoredForm) {
  const FontMediaParam defaults;
  EXPECT_EQ(32, defaults.height);
  EXPECT_EQ(700u, defaults.weight);
  EXPECT_EQ(0, defaults.italic);
  EXPECT_EQ(u"Arial", defaults.faceName);

  // Height and italic as unsigned longs, the weight as an unsigned int, then the name.
  DocumentWriter stored;
  // -12 is stored as its unsigned bit pattern and must read back as a height of -12.
  const std::uint32_t height = static_cast<std::uint32_t>(-12), weight = 400, italic = 1;
  const base::ds_string face = u"Tahoma";
  stored.WriteULong(&height);
  stored.WriteUInt(&weight);
  stored.WriteULong(&italic);
  stored.WriteString(&face);

  FontMediaParam read;
  ReadAll(stored.bytes(), [&](FieldVisitor& fields) { DescribeFont(fields, "font", read); });
  EXPECT_EQ(-12, read.height);
  EXPECT_EQ(400u, read.weight);
  EXPECT_EQ(1, read.italic);
  EXPECT_EQ(u"Tahoma", read.faceName);
  EXPECT_EQ(stored.bytes(), Written([&](FieldVisitor& fields) { DescribeFont(fields, "font", read); }));
}

TEST(FontMediaParam, EmptyStoredFaceNameKeepsArial) {
  FontMediaParam stored;
  // An empty face name is written. Reading it back must leave the default "Arial" in place.
  stored.faceName.clear();
  const auto bytes = Written([&](FieldVisitor& fields) { DescribeFont(fields, "font", stored); });

  FontMediaParam read;
  ReadAll(bytes, [&](FieldVisitor& fields) { DescribeFont(fields, "font", read); });
  EXPECT_EQ(u"Arial", read.faceName);
}

}  // namespace
}  // namespace parameters
