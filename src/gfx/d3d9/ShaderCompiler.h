// The system's HLSL compiler (d3dcompiler_47.dll), loaded at run time once, from the system
// folder only. Without it the program runs without effects.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gfx::d3d9 {

class ShaderCompiler {
 public:
  // The one compiler of the process; null when the library or its entry point is missing.
  static const ShaderCompiler* Instance();

  // The bytecode of `entry` compiled for `profile` (vs_2_0, ps_2_0, ...); empty with `error`
  // holding the compiler's message when it fails.
  std::vector<std::byte> Compile(std::string_view source, const std::string& entry,
                                 const std::string& profile, std::string& error) const;

  ShaderCompiler(const ShaderCompiler&) = delete;
  ShaderCompiler& operator=(const ShaderCompiler&) = delete;

 private:
  // D3DCompile, kept as the generic function pointer type.
  using CompileFunction = void (*)();
  explicit ShaderCompiler(CompileFunction compile) : compile_(compile) {}

  CompileFunction compile_;
};

}  // namespace gfx::d3d9
