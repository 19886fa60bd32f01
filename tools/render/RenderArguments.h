// The command line of vivistra-render: the document, the frame size, the picture position and
// the times to render. Plain C++ so that it is checked natively; header-only because the
// native tests link only the core and the scene library.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "objects3d/LocalClock.h"

namespace render {

inline constexpr char kRenderUsage[] =
    "usage: vivistra-render DOC|WALLPAPER.exe [--size WIDTHxHEIGHT] [--mode fit|stretch|fill] "
    "[--at SECONDS,SECONDS...] [--sheet COLSxROWS] [--out DIR] [--local-time HH:MM:SS]";

// Larger than any back buffer a Direct3D 9 adapter offers; it keeps the frame's bytes in range.
inline constexpr std::uint32_t kMaxFrameSide = 16384;
// A contact sheet holds at most this many frames across and down.
inline constexpr std::uint32_t kMaxSheetSide = 16;
// An hour of frames at 30 ms is 120000 frame moves: long enough for any slide show.
inline constexpr double kMaxSeconds = 3600.0;

// The picture position of the player: 0 Stretch, 1 Fit, 2 Fill.
enum class PicturePosition : int { Stretch = 0, Fit = 1, Fill = 2 };

struct RenderTime {
  double seconds = 0;
  std::string text;  // as given: it names the frame's file
};

struct RenderArguments {
  std::string document;
  std::uint32_t width = 1280;
  std::uint32_t height = 720;
  // The player's own default for a new user.
  PicturePosition mode = PicturePosition::Fill;
  std::vector<RenderTime> times{{0.0, "0"}};  // ascending, without repeats
  std::string outDir = ".";
  // The time of day clocks show; the system's local time when not given.
  std::optional<objects3d::LocalTime> localTime;
  // A contact sheet instead of single frames: 0 x 0 for none.
  std::uint32_t sheetColumns = 0;
  std::uint32_t sheetRows = 0;
};

// Bad arguments; what() is one line that ends with the usage.
class ArgumentError : public std::runtime_error {
 public:
  explicit ArgumentError(const std::string& problem)
      : std::runtime_error("vivistra-render: " + problem + " (" + kRenderUsage + ")") {}
};

namespace detail {

inline std::uint32_t ParseSide(std::string_view text, std::string_view whole) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value == 0 ||
      value > kMaxFrameSide) {
    throw ArgumentError("--size \"" + std::string(whole) + "\" must be WIDTHxHEIGHT, each 1 to " +
                        std::to_string(kMaxFrameSide));
  }
  return value;
}

// Plain decimal seconds ("0", "2.5", "11.50"): the text becomes part of a file name, so signs,
// exponents and other spellings are refused rather than passed on.
inline RenderTime ParseTime(std::string_view text) {
  const auto bad = [&] {
    return ArgumentError("--at \"" + std::string(text) + "\" must be seconds from 0 to " +
                         std::to_string(static_cast<int>(kMaxSeconds)) + ", like 2.5");
  };
  const std::size_t dot = text.find('.');
  const std::string_view whole = text.substr(0, dot);
  const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  const auto digits = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (whole.empty() || !digits(whole) || !digits(fraction) ||
      (dot != std::string_view::npos && fraction.empty()) || whole.size() > 6 || fraction.size() > 6) {
    throw bad();
  }
  double seconds = 0;
  std::from_chars(text.data(), text.data() + text.size(), seconds);  // correctly rounded
  if (seconds > kMaxSeconds) throw bad();
  return {seconds, std::string(text)};
}

inline std::vector<RenderTime> ParseTimes(std::string_view list) {
  std::vector<RenderTime> times;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = list.find(',', start);
    times.push_back(ParseTime(list.substr(start, comma == std::string_view::npos ? comma : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // The clock only runs forward, so the frames are taken in time order; a time given twice
  // ("2.5" and "2.50" alike) is one frame.
  std::stable_sort(times.begin(), times.end(),
                   [](const RenderTime& a, const RenderTime& b) { return a.seconds < b.seconds; });
  times.erase(std::unique(times.begin(), times.end(),
                          [](const RenderTime& a, const RenderTime& b) { return a.seconds == b.seconds; }),
              times.end());
  return times;
}

// The frames of a COLS x ROWS sheet: evenly spaced from the first to the last time asked for,
// both included, named by their time with two decimals ("12.50").
inline std::vector<RenderTime> SheetTimes(double first, double last, std::uint32_t count) {
  std::vector<RenderTime> times;
  for (std::uint32_t i = 0; i < count; ++i) {
    const double t = count == 1 ? first : first + (last - first) * i / (count - 1);
    // Hundredths, so the printed time is the time drawn.
    const auto hundredths = static_cast<std::uint64_t>(t * 100.0 + 0.5);
    std::string text = std::to_string(hundredths / 100) + ".";
    text += static_cast<char>('0' + hundredths / 10 % 10);
    text += static_cast<char>('0' + hundredths % 10);
    times.push_back({static_cast<double>(hundredths) / 100.0, text});
  }
  return times;
}

}  // namespace detail

// The arguments after the program name. Throws ArgumentError.
inline RenderArguments ParseRenderArguments(const std::vector<std::string>& args) {
  RenderArguments parsed;
  bool haveDocument = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw ArgumentError(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--size") {
      const std::string& size = value();
      const std::size_t x = size.find('x');
      if (x == std::string::npos) throw ArgumentError("--size \"" + size + "\" must be WIDTHxHEIGHT");
      parsed.width = detail::ParseSide(std::string_view(size).substr(0, x), size);
      parsed.height = detail::ParseSide(std::string_view(size).substr(x + 1), size);
    } else if (arg == "--mode") {
      const std::string& mode = value();
      if (mode == "fit") {
        parsed.mode = PicturePosition::Fit;
      } else if (mode == "stretch") {
        parsed.mode = PicturePosition::Stretch;
      } else if (mode == "fill") {
        parsed.mode = PicturePosition::Fill;
      } else {
        throw ArgumentError("--mode \"" + mode + "\" must be fit, stretch or fill");
      }
    } else if (arg == "--at") {
      parsed.times = detail::ParseTimes(value());
    } else if (arg == "--sheet") {
      const std::string& sheet = value();
      const auto bad = [&] {
        return ArgumentError("--sheet \"" + sheet + "\" must be COLSxROWS, each 1 to " +
                             std::to_string(kMaxSheetSide));
      };
      const std::size_t x = sheet.find('x');
      if (x == std::string::npos) throw bad();
      const auto side = [&](std::string_view text) {
        std::uint32_t n = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (text.empty() || error != std::errc() || end != text.data() + text.size() || n == 0 ||
            n > kMaxSheetSide)
          throw bad();
        return n;
      };
      parsed.sheetColumns = side(std::string_view(sheet).substr(0, x));
      parsed.sheetRows = side(std::string_view(sheet).substr(x + 1));
    } else if (arg == "--out") {
      parsed.outDir = value();
      if (parsed.outDir.empty()) throw ArgumentError("--out needs a folder");
    } else if (arg == "--local-time") {
      const std::string& time = value();
      parsed.localTime = objects3d::ParseLocalTime(time);
      if (!parsed.localTime)
        throw ArgumentError("--local-time \"" + time + "\" must be HH:MM:SS, like 10:08:30");
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw ArgumentError("unknown option " + arg);
    } else if (haveDocument) {
      throw ArgumentError("one document only, got \"" + parsed.document + "\" and \"" + arg + "\"");
    } else {
      parsed.document = arg;
      haveDocument = true;
    }
  }
  if (!haveDocument || parsed.document.empty()) throw ArgumentError("no document given");
  if (parsed.sheetColumns != 0) {
    if (parsed.times.size() < 2) throw ArgumentError("--sheet needs --at FROM,TO");
    if (static_cast<std::uint64_t>(parsed.width) * parsed.sheetColumns > kMaxFrameSide ||
        static_cast<std::uint64_t>(parsed.height) * parsed.sheetRows > kMaxFrameSide) {
      throw ArgumentError("the sheet is larger than " + std::to_string(kMaxFrameSide) +
                          " pixels a side: use a smaller --size");
    }
    parsed.times = detail::SheetTimes(parsed.times.front().seconds, parsed.times.back().seconds,
                                      parsed.sheetColumns * parsed.sheetRows);
  }
  return parsed;
}

}  // namespace render
