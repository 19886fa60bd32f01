// Scaled values, the speed clock and colour with transparency, with hand-worked numbers.
#include "parameters/UINTSclaleTo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RecordingControl.h"
#include "TestStream.h"
#include "document/ByteReader.h"
#include "document/DocumentWriter.h"
#include "document/StreamFieldReader.h"
#include "document/StreamFieldWriter.h"
#include "parameters/CompositeFields.h"
#include "parameters/MediaColor.h"
#include "parameters/MediaFloat.h"
#include "parameters/MediaSpeedParam.h"

namespace parameters {
namespace {

// The alpha byte of a transparency percentage: stored x -2.55 + 255, truncated, low 8 bits.
TEST(UINTSclaleTo, ByteFromPercentage) {
  struct Case {
    unsigned int stored;
    unsigned char expected;
  };
  const Case cases[] = {
      {0, 255},         {1, 252}, {50, 127},
      {99, 2},          {100, 0}, {101, 254},  // -2.55 truncates to -2, whose low byte is 0xFE
      {200, 1},                                // -255 is 0x...FF01
      {4000000000u, 0},                        // far outside 32 bits: the x86 conversion gives 0x80000000
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    UINTSclaleTo<unsigned char> constructed(c.stored, -2.55f, 255.0f);
    EXPECT_EQ(c.expected, constructed.Derived());

    UINTSclaleTo<unsigned char> changed(7, -2.55f, 255.0f);
    changed.SetValue(c.stored, nullptr);
    EXPECT_EQ(c.expected, changed.Derived());

    TestStream stream;
    stream.WriteUInt(&c.stored);
    stream.Rewind();
    UINTSclaleTo<unsigned char> read(7, -2.55f, 255.0f);
    read.ReadNotify(&stream);
    EXPECT_EQ(c.expected, read.Derived());
    EXPECT_EQ((std::vector<std::string>{"ReadUInt"}), stream.operations);
  }
}

TEST(UINTSclaleTo, FloatValueFollowsEveryChange) {
  UINTSclaleTo<float> value(50, 0.02f, 0.0f);
  EXPECT_FLOAT_EQ(1.0f, value.Derived());
  // Observes itself, after its undo history.
  ASSERT_EQ(2u, value.Observers().size());
  EXPECT_EQ(&value.Undo(), value.Observers()[0]);

  value.SetValue(75, nullptr);
  EXPECT_FLOAT_EQ(1.5f, value.Derived());
  value.SetScale(-0.009f, 1.0f);
  EXPECT_FLOAT_EQ(1.0f - 0.675f, value.Derived());

  // A copy follows its own changes only.
  UINTSclaleTo<float> copy(value);
  EXPECT_FLOAT_EQ(value.Derived(), copy.Derived());
  copy.SetValue(0, nullptr);
  EXPECT_FLOAT_EQ(1.0f, copy.Derived());
  EXPECT_FLOAT_EQ(1.0f - 0.675f, value.Derived());
  EXPECT_EQ(2u, value.Observers().size());

  MediaFloat<unsigned int> same(25, 0.002f, 0.0f);
  EXPECT_FLOAT_EQ(0.05f, same.Derived());
  same.SetValue(100, nullptr);
  EXPECT_FLOAT_EQ(0.2f, same.Derived());
}

TEST(MediaSpeedParam, AdvanceStepsByElapsedTimeTimesSpeed) {
  MediaSpeedParam speed(100, 0.02f, 0.0f);  // speed 2
  struct Step {
    double time;
    double accumulated;
  };
  const Step steps[] = {
      {0.5, 0.4},   // from the clock's start at 0: 0.5 s cut to 0.2, times 2
      {0.55, 0.5},  // 0.05 s
      {3.55, 0.9},  // a pause of 3 s counts as 0.2 s
      {1.0, 0.9},   // the clock went back: no step, restart from 1.0
      {1.1, 1.1},   // 0.1 s
      {1.1, 1.1},   // no time passed
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.time);
    speed.Advance(step.time);
    EXPECT_NEAR(step.accumulated, speed.AccumulatedTime(), 1e-6);
    EXPECT_DOUBLE_EQ(step.time, speed.LastTime());
  }

  // A new speed applies from the next step on.
  speed.SetValue(25, nullptr);
  speed.Advance(1.2);
  EXPECT_NEAR(0.05, speed.LastStep(), 1e-6);
  EXPECT_NEAR(1.15, speed.AccumulatedTime(), 1e-6);
}

TEST(MediaSpeedParam, KeepsMovingAfterAWeekOfRunning) {
  MediaSpeedParam speed(50, 0.02f, 0.0f);  // speed 1
  double time = 0;
  for (int frame = 0; frame < 3'100'000; ++frame) {
    time += 0.2;
    speed.Advance(time);
  }
  ASSERT_GT(speed.AccumulatedTime(), 604800.0);
  const double before = speed.AccumulatedTime();
  speed.Advance(time + 0.03);
  EXPECT_NEAR(0.03, speed.AccumulatedTime() - before, 1e-6);
}

TEST(MediaColor, TransparencyGivesTheAlpha) {
  const MediaColor fallback;
  EXPECT_EQ(0x00FFFFFFu, fallback.Value());
  EXPECT_EQ(255, fallback.Alpha());
  EXPECT_EQ(0xFFFFFFFFu, fallback.ColorWithAlpha());

  MediaColor color(0x12336699u, 50);
  EXPECT_EQ(127, color.Alpha());
  // The colour's own top byte gives way to the alpha.
  EXPECT_EQ(0x7F336699u, color.ColorWithAlpha());
  color.Transparency().SetValue(100, nullptr);
  EXPECT_EQ(0x00336699u, color.ColorWithAlpha());
}

TEST(MediaColor, ReadsTheColourQuietlyAndTheTransparencyThroughItsObservers) {
  // The two encodings store the colour through different primitives.
  for (const ColorEncoding encoding : {ColorEncoding::Int, ColorEncoding::ULong}) {
    SCOPED_TRACE(encoding == ColorEncoding::Int ? "int" : "unsigned long");
    DocumentWriter stored;
    const std::uint32_t color = 0x00204080u, transparency = 20;
    if (encoding == ColorEncoding::Int) {
      const auto asInt = static_cast<std::int32_t>(color);
      stored.WriteInt(&asInt);
    } else {
      stored.WriteULong(&color);
    }
    stored.WriteUInt(&transparency);

    std::vector<std::string> log;
    RecordingControl colorObserver(&log, "color"), transparencyObserver(&log, "transparency");
    MediaColor read;
    read.AddObserver(&colorObserver);
    read.Transparency().AddObserver(&transparencyObserver);
    document::ByteReader reader(stored.bytes());
    StreamFieldReader fields(reader.stream());
    DescribeColor(fields, "color", read, encoding);

    EXPECT_EQ(stored.bytes().size(), reader.offset());
    EXPECT_EQ(0x00204080u, read.Value());
    EXPECT_EQ(20u, read.Transparency().Value());
    EXPECT_EQ(204, read.Alpha());  // 255 - 51
    EXPECT_EQ((std::vector<std::string>{"transparency"}), log);

    DocumentWriter written;
    StreamFieldWriter writer(written);
    DescribeColor(writer, "color", read, encoding);
    EXPECT_EQ(stored.bytes(), written.bytes());
  }
}

}  // namespace
}  // namespace parameters
