// Reading the document out of a wallpaper program or a document file.
#include "tools/render/DocumentFile.h"

#include <windows.h>

#include <cwctype>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "document/win32/DocumentResource.h"

namespace render {
namespace {

struct ModuleRelease {
  void operator()(HMODULE module) const { FreeLibrary(module); }
};
using DataModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleRelease>;

std::string SystemMessage(DWORD error) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = length ? std::string(text, length) : "error " + std::to_string(error);
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
    message.pop_back();
  return message;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open the file");
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("cannot read the file");
  return bytes;
}

}  // namespace

bool IsProgramFile(const std::filesystem::path& path) {
  std::wstring extension = path.extension().wstring();
  for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towlower(c));
  return extension == L".exe";
}

std::vector<std::uint8_t> ReadDocumentFile(const std::filesystem::path& path) {
  if (!IsProgramFile(path)) return ReadBytes(path);
  // As data and image resource: the program is mapped for its resources, never run, and its
  // imports are not loaded.
  const DataModule module(
      LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  if (!module) throw std::runtime_error(SystemMessage(GetLastError()));
  // The resource's memory goes with the module, so the bytes are copied out.
  const std::span<const std::uint8_t> bytes = document::FindDocumentResource(module.get());
  return {bytes.begin(), bytes.end()};
}

}  // namespace render
