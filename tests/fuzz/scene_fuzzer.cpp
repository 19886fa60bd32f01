// Fuzzes the scene tool: a document that dumps to a scene file compiles back to exactly its own
// bytes, unless it stores some value in a form the document writer never produces.
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "base/WideString.h"
#include "document/DS_IOF_R.h"
#include "document/DescribedItem.h"
#include "document/DocumentError.h"
#include "document/FieldVisitor.h"
#include "document/ResourceBuffer.h"
#include "document/StreamFieldReader.h"
#include "document/StringEncoding.h"
#include "player/DS_SlideShow_Light.h"
#include "resources/DS_DocResManager.h"
#include "tools/scene/FileIo.h"
#include "tools/scene/SceneError.h"
#include "tools/scene/SceneTranscoder.h"

namespace {

namespace fs = std::filesystem;

constexpr char kFilesFolder[] = "files";

// Looks at the stored bytes of values the reader has already taken (so every byte looked at
// exists) and notes any value the writer would store differently.
class StoredForm {
 public:
  explicit StoredForm(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool canonical() const { return canonical_; }

  // The writer stores 0 or 1; the reader takes any other byte as true too.
  void CheckBool(std::size_t at) { Require(bytes_[at] <= 1); }
  // A count below zero reads as an empty list, which is written back as 0.
  void CheckCount(std::size_t at) { Require(static_cast<std::int32_t>(U32(at)) >= 0); }
  // Returns where the string ends.
  std::size_t CheckString(std::size_t at);
  // Size, bytes, then the name.
  void CheckBuffer(std::size_t at) { CheckString(at + 4 + U32(at)); }
  // Resource id, library name, then the buffer's fields.
  void CheckFileData(std::size_t at) { CheckBuffer(CheckString(at + 4)); }

 private:
  void Require(bool condition) { canonical_ = canonical_ && condition; }
  std::uint32_t U16(std::size_t at) const { return bytes_[at] | std::uint32_t{bytes_[at + 1]} << 8; }
  std::uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }

  std::span<const std::uint8_t> bytes_;
  bool canonical_ = true;
};

std::size_t StoredForm::CheckString(std::size_t at) {
  // The reader skips the marker without looking at it.
  for (std::size_t i = 0; i < sizeof document::kStringMarker; ++i) {
    Require(bytes_[at + i] == document::kStringMarker[i]);
  }
  std::size_t next = at + sizeof document::kStringMarker;
  // The writer takes the shortest length form; the reader accepts the longer ones too.
  std::uint32_t length = bytes_[next++];
  if (length == document::kLongerThanByte) {
    length = U16(next);
    next += 2;
    Require(length >= document::kLongerThanByte);
    if (length == document::kLongerThanWord) {
      length = U32(next);
      next += 4;
      Require(length >= document::kLongerThanWord);
    }
  }
  // A zero unit cuts the text where it stands; a lone surrogate has no UTF-8 form in the scene
  // file and comes back as U+FFFD.
  const auto unit = [&](std::uint32_t i) { return U16(next + 2 * std::size_t{i}); };
  const auto isHigh = [](std::uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; };
  const auto isLow = [](std::uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
  for (std::uint32_t i = 0; i < length; ++i) {
    if (isHigh(unit(i)) && i + 1 < length && isLow(unit(i + 1))) {
      ++i;
      continue;
    }
    Require(unit(i) != 0 && !isHigh(unit(i)) && !isLow(unit(i)));
  }
  return next + 2 * std::size_t{length};
}

// Reads a document the way the scene tool does and checks the stored form of every value on
// the way.
class StoredFormCheck final : public FieldVisitor {
 public:
  explicit StoredFormCheck(std::span<const std::uint8_t> bytes)
      : form_(bytes),
        buffer_(bytes.data(), bytes.size()),
        stream_(&buffer_),
        reader_(stream_, StreamFieldReader::EmptyStrings::ReadAsEmpty) {}

  bool canonical() const { return form_.canonical(); }

  bool Reading() const override { return true; }
  void Int(const char* name, std::int32_t& value) override { reader_.Int(name, value); }
  void UInt(const char* name, std::uint32_t& value) override { reader_.UInt(name, value); }
  void ULong(const char* name, std::uint32_t& value) override { reader_.ULong(name, value); }
  void Float(const char* name, float& value) override { reader_.Float(name, value); }
  void Int64(const char* name, std::int64_t& value) override { reader_.Int64(name, value); }
  void Point(const char* name, DocPoint& value) override { reader_.Point(name, value); }
  void Bool(const char* name, bool& value) override {
    const std::size_t at = buffer_.Offset();
    reader_.Bool(name, value);
    form_.CheckBool(at);
  }
  void String(const char* name, base::ds_string& value, EmptyText empty = EmptyText::KeepsValue) override {
    const std::size_t at = buffer_.Offset();
    reader_.String(name, value, empty);
    form_.CheckString(at);
  }
  void Buffer(const char* name, DocBuffer& value) override {
    const std::size_t at = buffer_.Offset();
    reader_.Buffer(name, value);
    form_.CheckBuffer(at);
  }
  void FileData(const char* name, DocFileData& value) override {
    const std::size_t at = buffer_.Offset();
    reader_.FileData(name, value);
    form_.CheckFileData(at);
  }
  void BeginGroup(const char* name) override { reader_.BeginGroup(name); }
  void EndGroup() override { reader_.EndGroup(); }
  std::int32_t BeginList(const char* name, std::int32_t count) override {
    const std::size_t at = buffer_.Offset();
    const std::int32_t items = reader_.BeginList(name, count);
    form_.CheckCount(at);
    return items;
  }
  void BeginItem() override { reader_.BeginItem(); }
  void EndItem() override { reader_.EndItem(); }
  void EndList() override { reader_.EndList(); }
  void ClassHeader(base::ds_string& className, std::int32_t& version) override {
    const std::size_t at = buffer_.Offset();
    reader_.ClassHeader(className, version);
    form_.CheckString(at);
  }
  [[noreturn]] void Fail(const std::string& problem) override { reader_.Fail(problem); }

 private:
  StoredForm form_;
  ResourceBuffer buffer_;
  DS_IOF_R<ResourceBuffer> stream_;
  StreamFieldReader reader_;
};

// Whether the writer would store every value of a document the scene tool can read exactly as
// it is stored. The parts come in the tool's order: format header, root record, manager record.
bool IsInWritersForm(std::span<const std::uint8_t> bytes) {
  StoredFormCheck check(bytes);
  base::ds_string header;
  DS_SlideShow_Light root;
  DS_DocResManager manager;
  check.String("header", header);
  document::DescribeRecord(check, root);
  document::DescribeRecord(check, manager);
  return check.canonical();
}

// Where the compiler finds the embedded files of the input at hand: one folder per process, so
// parallel fuzzing jobs keep apart, removed at exit.
class ScratchFolder {
 public:
  ScratchFolder() : path_(fs::temp_directory_path() / ("vivistra-scene-fuzzer-" + std::to_string(getpid()))) {
    fs::create_directories(path_ / kFilesFolder);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const fs::path& ScratchPath() {
  static const ScratchFolder folder;
  return folder.path();
}

// The embedded files of one input, written beside the scene and removed once it is compiled.
class WrittenFiles {
 public:
  WrittenFiles(const fs::path& folder, const std::vector<scene::EmbeddedFile>& files) {
    for (const scene::EmbeddedFile& file : files) {
      paths_.push_back(folder / file.relativePath);
      scene::WriteFileAtomically(paths_.back(), file.bytes);
    }
  }
  ~WrittenFiles() {
    std::error_code ignored;
    for (const fs::path& path : paths_) fs::remove(path, ignored);
  }
  WrittenFiles(const WrittenFiles&) = delete;
  WrittenFiles& operator=(const WrittenFiles&) = delete;

 private:
  std::vector<fs::path> paths_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> document(data, data + size);
  scene::DumpedScene dumped;
  try {
    dumped = scene::DumpDocument(document, kFilesFolder);
  } catch (const DocumentError&) {
    return 0;
  }
  if (!IsInWritersForm(document)) return 0;

  const fs::path& folder = ScratchPath();
  const WrittenFiles files(folder, dumped.files);
  // Through the scene file's text, as between the tool's dump and compile commands.
  const nlohmann::json scene = nlohmann::json::parse(dumped.scene.dump(2));
  std::vector<std::uint8_t> compiled;
  try {
    compiled = scene::CompileScene(scene, folder);
  } catch (const scene::SceneError& error) {
    std::fprintf(stderr, "the dumped scene does not compile: %s\n", error.what());
    std::abort();
  }
  if (compiled != document) {
    std::size_t at = 0;
    while (at < compiled.size() && at < document.size() && compiled[at] == document[at]) ++at;
    std::fprintf(stderr,
                 "the compiled scene differs from the document at byte %zu (%zu bytes, %zu compiled)\n", at,
                 document.size(), compiled.size());
    std::abort();
  }
  return 0;
}
