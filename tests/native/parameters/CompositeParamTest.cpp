// Rectangle, quad, direction and font parameters: stream forms, defaults, derived values.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RecordingControl.h"
#include "TestStream.h"
#include "parameters/FontMediaParam.h"
#include "parameters/MediaDirection.h"
#include "parameters/MediaQuad.h"
#include "parameters/MediaRectangle.h"

namespace parameters {
namespace {

using Operations = std::vector<std::string>;

TEST(MediaRectangle, SixUnsignedValuesInOrderLeftRightTopBottomCentre) {
  TestStream stream;
  for (std::uint32_t value : {1u, 2u, 3u, 4u, 5u, 0xFFFFFFFBu}) stream.WriteULong(&value);
  stream.Rewind();

  std::vector<std::string> log;
  RecordingControl observer(&log, "observer");
  MediaRectangle rectangle;
  rectangle.left.AddObserver(&observer);
  rectangle.Read(&stream);

  EXPECT_EQ(Operations(6, "ReadULong"), stream.operations);
  EXPECT_EQ(1, rectangle.left.Value());
  EXPECT_EQ(2, rectangle.right.Value());
  EXPECT_EQ(3, rectangle.top.Value());
  EXPECT_EQ(4, rectangle.bottom.Value());
  EXPECT_EQ(5, rectangle.centerX.Value());
  EXPECT_EQ(-5, rectangle.centerY.Value());
  EXPECT_TRUE(log.empty());

  TestStream written;
  rectangle.Write(&written);
  EXPECT_EQ(Operations(6, "WriteULong"), written.operations);
  EXPECT_EQ(stream.bytes, written.bytes);
}

TEST(MediaQuad, CornersFromCentreAndSize) {
  MediaQuad quad;
  quad.SetFromCenter({10, 20, 3}, 4, 6);
  const base::Vector3 expected[] = {{8, 17, 3}, {8, 23, 3}, {12, 17, 3}, {12, 23, 3}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(expected[i], quad.corners[i].Value()) << "corner " << i;
}

TEST(MediaQuad, TwelveFloatsCornerByCorner) {
  TestStream stream;
  for (int i = 1; i <= 12; ++i) {
    const float value = static_cast<float>(i);
    stream.WriteFloat(&value);
  }
  stream.Rewind();
  MediaQuad quad;
  quad.Read(&stream);
  EXPECT_EQ(Operations(12, "ReadFloat"), stream.operations);
  for (int i = 0; i < 4; ++i) {
    const float first = static_cast<float>(3 * i + 1);
    EXPECT_EQ((base::Vector3{first, first + 1, first + 2}), quad.corners[i].Value()) << "corner " << i;
  }

  TestStream written;
  quad.Write(&written);
  EXPECT_EQ(stream.bytes, written.bytes);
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
    changed.SetValue(c.degrees, nullptr);
    const MediaDirection copy(changed);
    ExpectNear(c.axisX, changed.AxisX());
    ExpectNear(c.axisY, copy.AxisY());
  }
}

TEST(FontMediaParam, DefaultsAndStreamForm) {
  const FontMediaParam defaults;
  EXPECT_EQ(32, defaults.height);
  EXPECT_EQ(700u, defaults.weight);
  EXPECT_EQ(0, defaults.italic);
  EXPECT_EQ(u"Arial", defaults.faceName);

  FontMediaParam font;
  font.height = -12;
  font.weight = 400;
  font.italic = 1;
  font.faceName = u"Tahoma";
  TestStream stream;
  font.Write(&stream);
  EXPECT_EQ((Operations{"WriteULong", "WriteUInt", "WriteULong", "WriteString"}), stream.operations);

  stream.Rewind();
  FontMediaParam read;
  read.Read(&stream);
  EXPECT_EQ((Operations{"ReadULong", "ReadUInt", "ReadULong", "ReadString"}), stream.operations);
  EXPECT_EQ(-12, read.height);
  EXPECT_EQ(400u, read.weight);
  EXPECT_EQ(1, read.italic);
  EXPECT_EQ(u"Tahoma", read.faceName);
}

TEST(FontMediaParam, EmptyStoredFaceNameKeepsArial) {
  FontMediaParam stored;
  stored.faceName.clear();
  TestStream stream;
  stored.Write(&stream);
  stream.Rewind();

  FontMediaParam read;
  read.Read(&stream);
  EXPECT_EQ(u"Arial", read.faceName);
  EXPECT_TRUE(stream.AtEnd());
}

}  // namespace
}  // namespace parameters
