// The commands of vivistra-scene: dump, compile, check, schema and pack, with one-line errors.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "document/DocumentError.h"
#include "tools/scene/FileIo.h"
#include "tools/scene/PackWallpaper.h"
#include "tools/scene/SceneError.h"
#include "tools/scene/SceneSchema.h"
#include "tools/scene/SceneTool.h"
#include "tools/scene/SceneTranscoder.h"

namespace {

namespace fs = std::filesystem;
using scene::SceneError;

// Appended to every argument error, so any mistake shows all five forms of the command.
constexpr char kUsage[] =
    "usage: vivistra-scene dump DOC [-o SCENE.json]\n"
    "       vivistra-scene compile SCENE.json -o DOC\n"
    "       vivistra-scene check SCENE.json\n"
    "       vivistra-scene schema [-o SCHEMA.json]\n"
    "       vivistra-scene pack DOC -o WALLPAPER.exe [--player Vivistra.exe]\n";

// The command and input come by position; output and player stay empty unless given with -o or
// --player.
struct Arguments {
  std::string command;
  std::string input;
  std::string output;
  std::string player;
};

Arguments Parse(const std::vector<std::string>& args) {
  // Every command but schema reads one file, named first.
  const std::size_t firstOption = !args.empty() && args[0] == "schema" ? 1 : 2;
  if (args.size() < firstOption) throw SceneError(std::string("missing arguments\n") + kUsage);
  Arguments parsed{args[0], firstOption == 2 ? args[1] : std::string(), {}, {}};
  for (std::size_t i = firstOption; i < args.size(); ++i) {
    // A trailing "-o" with no value falls through to the unexpected-argument error. A repeated -o
    // replaces the earlier one, and --player is accepted only for pack.
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "-o" && hasValue) {
      parsed.output = args[++i];
    } else if (args[i] == "--player" && hasValue && parsed.command == "pack") {
      parsed.player = args[++i];
    } else {
      throw SceneError("unexpected argument \"" + args[i] + "\"\n" + kUsage);
    }
  }
  return parsed;
}

void Dump(const Arguments& args) {
  const std::vector<std::uint8_t> document = scene::ReadWholeFile(args.input);
  const bool toFile = !args.output.empty();
  const fs::path scenePath = toFile ? fs::path(args.output) : fs::path();
  // The folder for embedded files is named after the scene's stem, or the document's stem when
  // writing to standard output. For example, -o out/room.json uses "room.files" and writes the
  // files under out/.
  const std::string stem = toFile ? scenePath.stem().string() : fs::path(args.input).stem().string();
  const std::string filesFolder = stem + ".files";
  scene::DumpedScene dumped;
  try {
    dumped = scene::DumpDocument(document, filesFolder);
  } catch (const DocumentError& error) {
    // Turns a document read error into a one-line error naming the input and the byte offset.
    throw SceneError(args.input + ": byte " + std::to_string(error.offset()) + ": " + error.what());
  }
  const fs::path base = toFile ? scenePath.parent_path() : fs::path();
  // The folder is created only when there are files. Without -o, base is empty and files land
  // relative to the current directory.
  if (!dumped.files.empty()) fs::create_directories(base / filesFolder);
  for (const auto& file : dumped.files) scene::WriteFileAtomically(base / file.relativePath, file.bytes);
  const std::string text = dumped.scene.dump(2) + "\n";
  if (toFile) {
    scene::WriteFileAtomically(scenePath, text);
  } else {
    std::fwrite(text.data(), 1, text.size(), stdout);
  }
}

// A file read error propagates as thrown; a JSON syntax error is reported with its byte offset.
nlohmann::json ReadScene(const std::string& path) {
  const std::vector<std::uint8_t> bytes = scene::ReadWholeFile(path);
  try {
    return nlohmann::json::parse(bytes.begin(), bytes.end());
  } catch (const nlohmann::json::parse_error& error) {
    throw SceneError(path + ": not valid JSON at byte " + std::to_string(error.byte));
  }
}

// Each line of a list of problems, prefixed with the scene's file name.
std::string InFile(const std::string& file, const std::string& problems) {
  std::string lines;
  std::size_t start = 0;
  // Using <= means an empty list still gives one line, "file: ", and a trailing newline gives a
  // last "file: " line. For example, "a\nb" becomes "f: a\nf: b".
  while (start <= problems.size()) {
    const std::size_t end = problems.find('\n', start);
    if (!lines.empty()) lines += "\n";
    lines += file + ": " + problems.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

void Compile(const Arguments& args) {
  // -o is checked before the scene is read. The document is written only after CompileScene
  // returns, so a scene with problems writes nothing.
  if (args.output.empty()) throw SceneError(std::string("compile needs -o DOC\n") + kUsage);
  const nlohmann::json json = ReadScene(args.input);
  std::vector<std::uint8_t> document;
  try {
    document = scene::CompileScene(json, fs::path(args.input).parent_path());
  } catch (const SceneError& error) {
    throw SceneError(InFile(args.input, error.what()));
  }
  scene::WriteFileAtomically(args.output, document);
}

// Every problem on its own line on standard output; exit code 1 when there is one.
int Check(const Arguments& args) {
  // Check only reports, so any -o is rejected rather than ignored.
  if (!args.output.empty()) throw SceneError(std::string("check writes no file\n") + kUsage);
  const nlohmann::json json = ReadScene(args.input);
  const std::vector<std::string> problems = scene::CheckScene(json, fs::path(args.input).parent_path());
  for (const std::string& problem : problems) std::printf("%s: %s\n", args.input.c_str(), problem.c_str());
  if (problems.empty()) {
    std::printf("%s: no problems\n", args.input.c_str());
    return 0;
  }
  // The count ends the output, e.g. "1 problem" or "3 problems".
  std::printf("%s: %zu problem%s\n", args.input.c_str(), problems.size(), problems.size() == 1 ? "" : "s");
  return 1;
}

void Schema(const Arguments& args) {
  const std::string text = scene::SceneSchema().dump(2) + "\n";
  if (args.output.empty()) {
    std::fwrite(text.data(), 1, text.size(), stdout);
  } else {
    scene::WriteFileAtomically(args.output, text);
  }
}

}  // namespace

namespace scene {

// Every std::exception from any command ends as a single stderr line and exit code 1. Check alone
// returns its own code, which can be 1 without an error being thrown.
int RunSceneTool(const std::vector<std::string>& args) {
  try {
    const Arguments parsed = Parse(args);
    if (parsed.command == "dump") {
      Dump(parsed);
    } else if (parsed.command == "compile") {
      Compile(parsed);
    } else if (parsed.command == "check") {
      return Check(parsed);
    } else if (parsed.command == "schema") {
      Schema(parsed);
    } else if (parsed.command == "pack") {
      // Pack checks -o here instead of in Parse. An empty player is passed on as is.
      if (parsed.output.empty()) throw SceneError(std::string("pack needs -o WALLPAPER.exe\n") + kUsage);
      scene::PackWallpaper(parsed.input, parsed.output, parsed.player);
    } else {
      throw SceneError("unknown command \"" + parsed.command + "\"\n" + kUsage);
    }
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vivistra-scene: %s\n", error.what());
    return 1;
  }
}

}  // namespace scene
