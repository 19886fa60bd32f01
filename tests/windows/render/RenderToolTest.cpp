// vivistra-render run as a program: its one-line errors, the picture positions on a square
// frame, a wallpaper program read like its document, and the slide change of a two-slide
// wallpaper at the times the slide show gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "render/RenderFixtures.h"
#include "render/RenderRun.h"
#include "support/TestProcess.h"
#include "tools/scene/FileIo.h"
#include "tools/scene/PackWallpaper.h"

namespace rendertest {
namespace {

namespace fs = std::filesystem;

constexpr Rgb kRed = 0xFF0000;
constexpr Rgb kGreen = 0x00FF00;
constexpr Rgb kBlue = 0x0000FF;
constexpr Rgb kBlack = 0x000000;

std::string Narrow(const fs::path& path) {
  return path.string();
}

// Renders `document` at `times` into `out`; the tool must succeed.
void Render(const fs::path& document, const std::wstring& mode, const std::wstring& times,
            const fs::path& out, const std::wstring& size = L"400x400") {
  const RenderRun run = RunRenderTool(Quoted(document.wstring()) + L" --size " + size + L" --mode " + mode +
                                      L" --at " + times + L" --out " + Quoted(out.wstring()));
  ASSERT_EQ(0u, run.exitCode) << run.errors;
  EXPECT_EQ("", run.errors);
}

// Rows (sampled across the frame's width) that must show a colour.
struct Band {
  std::uint32_t firstRow, lastRow;
  Rgb colour;
};

void ExpectBands(const gfx::Picture& frame, const std::vector<Band>& bands) {
  for (const Band& band : bands) {
    for (std::uint32_t y = band.firstRow; y <= band.lastRow; y += 3) {
      for (std::uint32_t x = 2; x < frame.width; x += 37) {
        if (!Near(frame.At(x, y), band.colour)) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << Hex(frame.At(x, y)) << ", not "
                        << Hex(band.colour);
          return;
        }
      }
    }
  }
}

TEST(RenderTool, AnUnreadableDocumentEndsWithExitCodeOneAndOneLine) {
  const TempFolder folder(L"unreadable");
  const fs::path good = CompileTestDocument(folder.path(), {TestSlide{}});
  std::vector<std::uint8_t> bytes = scene::ReadWholeFile(good);
  bytes.resize(bytes.size() / 2);
  scene::WriteFileAtomically(folder.path() / L"cut.dds", bytes);
  scene::WriteFileAtomically(folder.path() / L"empty.dds", std::vector<std::uint8_t>{});

  const struct {
    const char* name;
    fs::path document;
  } cases[] = {
      {"missing file", folder.path() / L"nothing-here.dds"},
      {"cut short", folder.path() / L"cut.dds"},
      {"empty", folder.path() / L"empty.dds"},
      {"program without a wallpaper", fs::path(testsupport::BinDirectory()) / L"stop-player.exe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path out = folder.path() / L"out";
    const RenderRun run =
        RunRenderTool(Quoted(c.document.wstring()) + L" --size 64x64 --out " + Quoted(out.wstring()));
    EXPECT_EQ(1u, run.exitCode);
    const std::string expected = "vivistra-render: " + Narrow(c.document) + ": cannot read the document: ";
    EXPECT_EQ(0u, run.errors.find(expected)) << run.errors;
    ASSERT_FALSE(run.errors.empty());
    EXPECT_EQ(run.errors.size() - 1, run.errors.find('\n')) << "one line: " << run.errors;
    EXPECT_FALSE(fs::exists(out / L"frame-0.png"));
  }
}

TEST(RenderTool, BadArgumentsEndWithExitCodeOneAndTheUsage) {
  const RenderRun run = RunRenderTool(L"doc.dds --mode tile");
  EXPECT_EQ(1u, run.exitCode);
  EXPECT_NE(std::string::npos, run.errors.find("--mode \"tile\"")) << run.errors;
  EXPECT_NE(std::string::npos, run.errors.find("usage: vivistra-render")) << run.errors;
}

// A 200 x 100 picture on a 400 x 400 frame: 400 x 200 in the middle, bars of 100 rows.
TEST(RenderTool, FitShowsTheBorderAboveAndBelowAWidePicture) {
  const TempFolder folder(L"fit");
  const fs::path document = CompileTestDocument(folder.path(), {TestSlide{.colour = kRed, .border = kBlue}});
  Render(document, L"fit", L"0,2.5", folder.path());
  for (const char* time : {"0", "2.5"}) {
    SCOPED_TRACE(time);
    const std::optional<gfx::Picture> frame =
        ReadFrame(folder.path() / (std::string("frame-") + time + ".png"));
    ASSERT_TRUE(frame);
    ASSERT_EQ(400u, frame->width);
    ASSERT_EQ(400u, frame->height);
    ExpectBands(*frame, {{0, 96, kBlue}, {104, 296, kRed}, {304, 399, kBlue}});
  }
}

TEST(RenderTool, StretchAndFillCoverTheWholeFrameWithThePicture) {
  for (const wchar_t* mode : {L"stretch", L"fill"}) {
    SCOPED_TRACE(Narrow(mode));
    const TempFolder folder(mode);
    const fs::path document =
        CompileTestDocument(folder.path(), {TestSlide{.colour = kRed, .border = kBlue}});
    Render(document, mode, L"1", folder.path());
    const std::optional<gfx::Picture> frame = ReadFrame(folder.path() / L"frame-1.png");
    ASSERT_TRUE(frame);
    ExpectBands(*frame, {{0, 399, kRed}});
  }
}

TEST(RenderTool, AWallpaperProgramRendersLikeItsDocument) {
  const TempFolder folder(L"program");
  const fs::path document = CompileTestDocument(folder.path(), {TestSlide{.colour = kGreen, .border = kRed}});
  const fs::path program = folder.path() / L"Green.exe";
  scene::PackWallpaper(Narrow(document), Narrow(program),
                       Narrow(fs::path(testsupport::BinDirectory()) / L"Vivistra.exe"));
  Render(program, L"fit", L"0", folder.path() / L"program", L"300x200");
  Render(document, L"fit", L"0", folder.path() / L"document", L"300x200");
  const std::optional<gfx::Picture> fromProgram = ReadFrame(folder.path() / L"program" / L"frame-0.png");
  const std::optional<gfx::Picture> fromDocument = ReadFrame(folder.path() / L"document" / L"frame-0.png");
  ASSERT_TRUE(fromProgram);
  ASSERT_TRUE(fromDocument);
  EXPECT_EQ(fromDocument->argb, fromProgram->argb);
  // 300 x 150 in the middle of 300 x 200: bars of 25 rows.
  ExpectBands(*fromProgram, {{0, 21, kRed}, {29, 171, kGreen}, {179, 199, kRed}});
}

// The first slide starts fully visible at 0 (its fade-in counts as already past), so with
// fade-in 1, show 10 and fade-out 1 it is fully shown until 10 s, half faded at 10.5 s, and the
// second slide takes over, black, at the first frame after 11 s; it has faded in by 12.01 s.
TEST(RenderTool, TwoSlidesChangeThroughBlackAtTheSlideShowsTimes) {
  const TempFolder folder(L"two-slides");
  const fs::path document = CompileTestDocument(
      folder.path(),
      {TestSlide{.colour = kRed, .border = kRed}, TestSlide{.colour = kGreen, .border = kGreen}});
  Render(document, L"stretch", L"5,10.5,11.01,14", folder.path(), L"64x64");
  const struct {
    const char* time;
    Rgb colour;
  } expected[] = {{"5", kRed}, {"10.5", 0x800000}, {"11.01", kBlack}, {"14", kGreen}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.time);
    const std::optional<gfx::Picture> frame =
        ReadFrame(folder.path() / (std::string("frame-") + e.time + ".png"));
    ASSERT_TRUE(frame);
    ExpectBands(*frame, {{0, 63, e.colour}});
  }
}

// A 3 x 2 sheet of 64 x 48 frames is one 192 x 96 picture and no single frames; every cell
// shows the slide, with a black time plate in its bottom-left corner.
TEST(RenderTool, ASheetIsOnePictureOfEveryFrameWithItsTime) {
  const TempFolder folder(L"sheet");
  const fs::path document = CompileTestDocument(folder.path(), {TestSlide{.colour = kRed, .border = kRed}});
  const fs::path out = folder.path() / L"out";
  const RenderRun run =
      RunRenderTool(Quoted(document.wstring()) + L" --size 64x48 --mode stretch --at 0,5 --sheet 3x2 --out " +
                    Quoted(out.wstring()));
  ASSERT_EQ(0u, run.exitCode) << run.errors;
  const std::optional<gfx::Picture> sheet = ReadFrame(out / L"sheet.png");
  ASSERT_TRUE(sheet);
  EXPECT_EQ(192u, sheet->width);
  EXPECT_EQ(96u, sheet->height);
  EXPECT_EQ(1, std::distance(fs::directory_iterator(out), fs::directory_iterator()));
  for (std::uint32_t cell = 0; cell < 6; ++cell) {
    SCOPED_TRACE(cell);
    const std::uint32_t left = cell % 3 * 64;
    const std::uint32_t top = cell / 3 * 48;
    EXPECT_TRUE(Near(sheet->At(left + 48, top + 10), kRed)) << Hex(sheet->At(left + 48, top + 10));
    EXPECT_TRUE(Near(sheet->At(left, top + 47), kBlack)) << Hex(sheet->At(left, top + 47));
  }
}

}  // namespace
}  // namespace rendertest
