// Reads an effect file (.fx syntax) into parameters, samplers, techniques and passes, plus the
// HLSL that is left for the shader compiler once the effect-only blocks are taken out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

enum class EffectValueType { Float, Int, Bool, Texture };

struct EffectParameter {
  std::string name;
  EffectValueType type = EffectValueType::Float;
  std::uint32_t rows = 1;
  std::uint32_t columns = 1;
  std::uint32_t elements = 0;  // array length; 0 when the parameter is not an array
  std::string semantic;
  std::vector<float> defaults;  // empty when the file gives no initialiser
  int line = 0;

  bool IsMatrix() const { return rows > 1; }
  // Number of values the parameter holds; 0 for a texture. In 64 bits, so that no shape wraps.
  std::uint64_t ValueCount() const {
    if (type == EffectValueType::Texture) return 0;
    return std::uint64_t{rows} * columns * (elements ? elements : 1);
  }
};

// A state assignment as written: `name = value;` (the name keeps an index such as `Sampler[0]`).
struct EffectState {
  std::string name;
  std::string value;
  int line = 0;
};

struct EffectSampler {
  std::string name;
  std::string texture;  // the texture parameter named by `Texture = <T>`; empty when none
  std::vector<EffectState> states;
  int line = 0;
};

// `compile vs_2_0 Entry(arguments)`.
struct EffectShaderCall {
  std::string profile;
  std::string entry;
  std::vector<std::string> arguments;  // as written
};

struct EffectPass {
  std::string name;
  std::vector<EffectState> states;  // render and sampler states, in file order
  std::optional<EffectShaderCall> vertexShader;
  std::optional<EffectShaderCall> pixelShader;
};

struct EffectTechnique {
  std::string name;
  std::vector<EffectPass> passes;
};

class EffectFile {
 public:
  // The most values one parameter may hold; a larger array is refused while reading, before
  // anything is allocated for it.
  static constexpr std::uint64_t kMaxParameterValues = 65536;

  // The parsed file, or nothing with `error` set to "line N: what is wrong". Never throws.
  static std::optional<EffectFile> Parse(std::string_view text, std::string& error);

  const std::vector<EffectParameter>& parameters() const { return parameters_; }
  const std::vector<EffectSampler>& samplers() const { return samplers_; }
  const std::vector<EffectTechnique>& techniques() const { return techniques_; }
  // The file without techniques, sampler_state blocks, annotations and texture declarations,
  // with every line where it was, so compiler messages point at the right line.
  const std::string& shaderSource() const { return shaderSource_; }

  const EffectParameter* FindParameter(std::string_view name) const;
  const EffectSampler* FindSampler(std::string_view name) const;
  const EffectTechnique* FindTechnique(std::string_view name) const;

 private:
  friend class EffectFileParser;

  std::vector<EffectParameter> parameters_;
  std::vector<EffectSampler> samplers_;
  std::vector<EffectTechnique> techniques_;
  std::string shaderSource_;
};

}  // namespace gfx
