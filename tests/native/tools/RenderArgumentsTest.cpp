// The render tool's command line: sizes, picture positions and times as given, and a one-line
// error with the usage for anything else.
#include "tools/render/RenderArguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace render {
namespace {

// The times' text forms in parsed order, so a test can check spelling and order together.
std::vector<std::string> Texts(const std::vector<RenderTime>& times) {
  std::vector<std::string> texts;
  for (const RenderTime& time : times) texts.push_back(time.text);
  return texts;
}

// The document is the one argument not taken as an option's value, wherever it stands.
TEST(RenderArguments, TakesEveryOptionInAnyOrder) {
  const RenderArguments parsed = ParseRenderArguments(
      {"--out", "frames", "--at", "0,2.5,11.5", "Lake.exe", "--mode", "stretch", "--size", "400x300"});
  EXPECT_EQ("Lake.exe", parsed.document);
  EXPECT_EQ(400u, parsed.width);
  EXPECT_EQ(300u, parsed.height);
  EXPECT_EQ(PicturePosition::Stretch, parsed.mode);
  EXPECT_EQ("frames", parsed.outDir);
  ASSERT_EQ(3u, parsed.times.size());
  // Without a sheet, the times keep the spelling they were given.
  EXPECT_EQ((std::vector<std::string>{"0", "2.5", "11.5"}), Texts(parsed.times));
  EXPECT_DOUBLE_EQ(0.0, parsed.times[0].seconds);
  EXPECT_DOUBLE_EQ(2.5, parsed.times[1].seconds);
  EXPECT_DOUBLE_EQ(11.5, parsed.times[2].seconds);
}

// With only a document, every other setting takes its default.
TEST(RenderArguments, DefaultsAreTheFirstFrameOfAFilledHdFrame) {
  const RenderArguments parsed = ParseRenderArguments({"doc.dds"});
  EXPECT_EQ(1280u, parsed.width);
  EXPECT_EQ(720u, parsed.height);
  EXPECT_EQ(PicturePosition::Fill, parsed.mode);
  EXPECT_EQ((std::vector<std::string>{"0"}), Texts(parsed.times));
  EXPECT_EQ(".", parsed.outDir);
}

// The enum's numbers must match the player's picture positions: stretch 0, fit 1, fill 2.
TEST(RenderArguments, ModesAreThePlayersPicturePositions) {
  const struct {
    const char* name;
    int mode;
  } cases[] = {{"stretch", 0}, {"fit", 1}, {"fill", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.mode, static_cast<int>(ParseRenderArguments({"d", "--mode", c.name}).mode));
  }
}

// Sorted by value, with 0.5 and 0.50 kept once under the spelling 0.5; 12 and 12.05 stay apart.
TEST(RenderArguments, TimesAreSortedAndOneFrameEach) {
  const RenderArguments parsed = ParseRenderArguments({"d", "--at", "12.05,0.5,3,0.50,12"});
  EXPECT_EQ((std::vector<std::string>{"0.5", "3", "12", "12.05"}), Texts(parsed.times));
  EXPECT_DOUBLE_EQ(12.05, parsed.times[3].seconds);
}

// Six frames from 1 to 2 s are 0.2 s apart; printed and drawn at whole hundredths.
TEST(RenderArguments, ASheetSpreadsItsFramesEvenlyFromTheFirstToTheLastTime) {
  // Columns times rows gives six frames from the smallest time, 1, to the largest, 2; the 1.5 in
  // between adds no frame. The step is (2 - 1) / (6 - 1) = 0.2.
  const RenderArguments parsed = ParseRenderArguments({"d", "--at", "2,1.5,1", "--sheet", "3x2"});
  EXPECT_EQ(3u, parsed.sheetColumns);
  EXPECT_EQ(2u, parsed.sheetRows);
  EXPECT_EQ((std::vector<std::string>{"1.00", "1.20", "1.40", "1.60", "1.80", "2.00"}), Texts(parsed.times));
  // The seconds are the computed value, here 1 + 2 * 0.2.
  EXPECT_DOUBLE_EQ(1.4, parsed.times[2].seconds);
  // Four frames over 0 to 1 are 1/3 apart, so 2/3 prints as 0.67.
  EXPECT_EQ((std::vector<std::string>{"0.00", "0.33", "0.67", "1.00"}),
            Texts(ParseRenderArguments({"d", "--at", "0,1", "--sheet", "4x1"}).times));
}

// Each case's args must be refused; mentions is the part of the message that names the cause,
// often the option with its quoted value.
TEST(RenderArguments, RefusesWhatItCannotTakeWithOneLineAndTheUsage) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {"no document", {"--size", "10x10"}, "no document"},
      {"two documents", {"a.dds", "b.dds"}, "one document only"},
      {"unknown option", {"d", "--speed", "2"}, "unknown option --speed"},
      {"missing value", {"d", "--at"}, "--at needs a value"},
      {"size without x", {"d", "--size", "400"}, "--size \"400\""},
      {"zero width", {"d", "--size", "0x10"}, "--size"},
      {"huge height", {"d", "--size", "10x16385"}, "--size"},
      {"negative side", {"d", "--size", "-4x10"}, "--size"},
      {"trailing text", {"d", "--size", "10x10px"}, "--size"},
      {"bad mode", {"d", "--mode", "tile"}, "--mode \"tile\""},
      {"negative time", {"d", "--at", "-1"}, "--at \"-1\""},
      {"exponent", {"d", "--at", "1e2"}, "--at \"1e2\""},
      {"empty time", {"d", "--at", "1,,2"}, "--at \"\""},
      {"bare dot", {"d", "--at", "3."}, "--at \"3.\""},
      {"path in time", {"d", "--at", "1/../x"}, "--at"},
      {"past an hour", {"d", "--at", "3600.5"}, "--at \"3600.5\""},
      {"empty folder", {"d", "--out", ""}, "--out"},
      {"sheet without a range", {"d", "--sheet", "3x2", "--at", "4"}, "--sheet needs --at FROM,TO"},
      {"sheet of no columns", {"d", "--sheet", "0x2", "--at", "0,1"}, "--sheet \"0x2\""},
      {"sheet too wide", {"d", "--sheet", "17x1", "--at", "0,1"}, "--sheet \"17x1\""},
      {"sheet too large", {"d", "--size", "4000x100", "--sheet", "5x1", "--at", "0,1"}, "smaller --size"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ParseRenderArguments(c.args);
      // Reached only if no ArgumentError was thrown.
      ADD_FAILURE() << "accepted";
    } catch (const ArgumentError& e) {
      const std::string message = e.what();
      // The message starts with the tool's name, at position 0.
      EXPECT_EQ(0u, message.find("vivistra-render: ")) << message;
      EXPECT_NE(std::string::npos, message.find(c.mentions)) << message;
      // The whole usage text travels in the message, and the next check requires the whole message
      // to be one line.
      EXPECT_NE(std::string::npos, message.find(kRenderUsage)) << message;
      EXPECT_EQ(std::string::npos, message.find('\n')) << message;
    }
  }
}

}  // namespace
}  // namespace render
