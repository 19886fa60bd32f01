// Loading d3dcompiler_47.dll and calling D3DCompile. The library stays loaded for the life of
// the process, like the system libraries linked at build time.
#include "gfx/d3d9/ShaderCompiler.h"

#include <windows.h>

#include <d3dcommon.h>
#include <d3dcompiler.h>
#include <wrl/client.h>

#include <cstring>
#include <memory>
#include <type_traits>

namespace gfx::d3d9 {
namespace {

using Microsoft::WRL::ComPtr;

struct LibraryDeleter {
  void operator()(HMODULE module) const { FreeLibrary(module); }
};
using Library = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryDeleter>;

std::string BlobText(ID3DBlob* blob) {
  if (!blob) return {};
  std::string text(static_cast<const char*>(blob->GetBufferPointer()), blob->GetBufferSize());
  while (!text.empty() && (text.back() == '\0' || text.back() == '\n' || text.back() == '\r'))
    text.pop_back();
  return text;
}

}  // namespace

const ShaderCompiler* ShaderCompiler::Instance() {
  // Loaded once; the system folder only, so that no file beside the program can stand in for it.
  static const Library library(LoadLibraryExW(L"d3dcompiler_47.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
  static const std::unique_ptr<ShaderCompiler> compiler = []() -> std::unique_ptr<ShaderCompiler> {
    if (!library) return nullptr;
    FARPROC compile = GetProcAddress(library.get(), "D3DCompile");
    if (!compile) return nullptr;
    return std::unique_ptr<ShaderCompiler>(new ShaderCompiler(reinterpret_cast<CompileFunction>(compile)));
  }();
  return compiler.get();
}

std::vector<std::byte> ShaderCompiler::Compile(std::string_view source, const std::string& entry,
                                               const std::string& profile, std::string& error) const {
  const auto compile = reinterpret_cast<pD3DCompile>(compile_);  // NOLINT: the entry point's own type
  ComPtr<ID3DBlob> code;
  ComPtr<ID3DBlob> messages;
  const HRESULT result = compile(source.data(), source.size(), "effect", nullptr, nullptr, entry.c_str(),
                                 profile.c_str(), D3DCOMPILE_OPTIMIZATION_LEVEL3, 0, &code, &messages);
  if (FAILED(result) || !code) {
    error = BlobText(messages.Get());
    if (error.empty()) error = "the compiler failed without a message";
    return {};
  }
  error.clear();
  std::vector<std::byte> bytecode(code->GetBufferSize());
  std::memcpy(bytecode.data(), code->GetBufferPointer(), bytecode.size());
  return bytecode;
}

}  // namespace gfx::d3d9
