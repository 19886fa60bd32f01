// Whole-file reads and all-or-nothing writes.
#include "tools/scene/FileIo.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "tools/scene/SceneError.h"

namespace scene {

// Reads in binary mode, so bytes arrive untranslated, until end of file; an empty file gives an
// empty vector. Only bad() counts as a failure here, because reaching the end is how a whole-file
// read normally stops.
std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SceneError(path.string() + ": cannot open the file");
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw SceneError(path.string() + ": cannot read the file");
  return bytes;
}

namespace {

// Writes to the target's name plus ".partial" in the same folder, then renames that over the
// target. A leftover ".partial" from an earlier run is truncated, not appended to. On any failure
// the temporary is removed and the target is left untouched.
void WriteBytes(const std::filesystem::path& path, const char* data, std::size_t size) {
  std::filesystem::path temporary = path;
  temporary += ".partial";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw SceneError(path.string() + ": cannot create the file");
    out.write(data, static_cast<std::streamsize>(size));
    out.close();
    // close() flushes, so checking the stream after closing also catches a failure in the last
    // buffered write.
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      throw SceneError(path.string() + ": cannot write the file");
    }
  }
  std::error_code error;
  // The rename replaces an existing target. If it fails, the temporary is removed; the result of
  // that removal is discarded and the error reported is the rename's.
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    throw SceneError(path.string() + ": cannot replace the file");
  }
}

}  // namespace

// Both overloads share WriteBytes and differ only in how the bytes are viewed.
void WriteFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  WriteBytes(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void WriteFileAtomically(const std::filesystem::path& path, const std::string& text) {
  WriteBytes(path, text.data(), text.size());
}

}  // namespace scene
