// The temporary audio folder on Windows.
#include "sound/win32/TempAudioFolder.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <type_traits>

namespace sound {
namespace {

// unique_ptr skips its deleter only for a null handle, so INVALID_HANDLE_VALUE has to be released
// by hand before the pointer goes.
struct HandleClose {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using FileHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleClose>;

// Folders tried under the temporary folder before extraction gives up.
constexpr int kFolderAttempts = 100;

// Writes in pieces of at most 1 MiB (1 << 20 bytes) so each length fits a DWORD; 2.5 MiB takes
// three calls. A write of zero bytes fails the whole call instead of looping forever.
bool WriteAll(HANDLE file, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes = bytes.subspan(written);
  }
  return true;
}

}  // namespace

// A folder that did not exist before: whatever was planted under the temporary folder is
// never written into.
bool TempAudioFolder::MakeFolder() {
  // Once made, the same folder holds every file until RemoveAll.
  if (!folder_.empty()) return true;
  wchar_t temp[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  // Zero means the call failed; a length above MAX_PATH is the size the path would need, so it did
  // not fit.
  if (length == 0 || length > MAX_PATH) return false;
  const std::wstring base =
      std::wstring(temp, length) + L"vivistra-audio-" + std::to_wstring(GetCurrentProcessId());
  for (int attempt = 0; attempt < kFolderAttempts; ++attempt) {
    // A tick count of 5000 tries "-5000", "-5001" and so on. Only an existing name moves on to the
    // next number; any other error ends the search.
    const std::wstring candidate = base + L"-" + std::to_wstring(GetTickCount() + attempt);
    if (CreateDirectoryW(candidate.c_str(), nullptr)) {
      folder_ = candidate;
      return true;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
  }
  return false;
}

AudioFolder::Result TempAudioFolder::CreateNew(std::u16string_view name, std::span<const std::uint8_t> bytes,
                                               std::u16string& path) {
  // Only a plain name of the folder's own, never a path.
  if (name.empty() || name.find_first_of(u"\\/:") != std::u16string_view::npos) return Result::Failed;
  if (!MakeFolder()) return Result::Failed;
  // Each UTF-16 unit is widened as it stands into a wchar_t.
  const std::wstring file = folder_ + L"\\" + std::wstring(name.begin(), name.end());
  // CREATE_NEW refuses a name that already exists, and share mode 0 keeps others out while the
  // file is written.
  FileHandle handle(
      CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (handle.get() == INVALID_HANDLE_VALUE) {
    // release does not touch the last error, so GetLastError below still reports the failed
    // create.
    handle.release();
    const DWORD error = GetLastError();
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? Result::NameTaken : Result::Failed;
  }
  const bool written = WriteAll(handle.get(), bytes);
  // The handle is closed first so a partly written file can be deleted.
  handle.reset();
  if (!written) {
    DeleteFileW(file.c_str());
    return Result::Failed;
  }
  // Only files this object made go on the list that RemoveAll deletes.
  created_.push_back(file);
  path.assign(file.begin(), file.end());
  return Result::Created;
}

void TempAudioFolder::RemoveAll() {
  for (const std::wstring& file : created_) DeleteFileW(file.c_str());
  created_.clear();
  // RemoveDirectoryW succeeds only on an empty folder, and its result is ignored.
  if (!folder_.empty()) RemoveDirectoryW(folder_.c_str());
  folder_.clear();
}

}  // namespace sound
