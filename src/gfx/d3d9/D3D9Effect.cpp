// Effects on the Direct3D 9 device: the file is read by our effect reader, each pass's shaders
// are compiled by the system compiler, and parameters reach the registers that the shaders'
// constant tables name. Everything the effect holds is managed or a shader, so a device reset
// needs nothing from it beyond dropping the textures it was given (OnLostDevice).
#include "gfx/d3d9/D3D9Effect.h"

#include <d3d9.h>
#include <wrl/client.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/DebugLog.h"
#include "gfx/ConstantTable.h"
#include "gfx/EffectFile.h"
#include "gfx/EffectPassStates.h"
#include "gfx/d3d9/D3D9Device.h"
#include "gfx/d3d9/D3D9Resources.h"
#include "gfx/d3d9/ShaderCompiler.h"
#include "gfx/d3d9/ShaderEntry.h"

namespace gfx::d3d9 {
namespace {

using Microsoft::WRL::ComPtr;

// Vertex shaders read textures through the samplers after the displacement-map sampler.
constexpr DWORD kVertexSamplerBase = D3DDMAPSAMPLER + 1;

// Holds one parameter's current value. The constructor sizes `values` to the parameter's
// ValueCount, and `texture` is set only through SetTexture.
struct ParameterValue {
  std::vector<float> values;          // row by row, element after element
  ComPtr<IDirect3DTexture9> texture;  // for texture parameters
};

// One constant of one of a pass's shaders, fed from one parameter.
struct ConstantBinding {
  // An index into both the file's parameters and the effect's values_.
  std::size_t parameter = 0;
  ShaderConstant constant;
  // Picks the vertex or the pixel shader constant calls when uploading.
  bool vertex = false;
};

struct SamplerBinding {
  std::size_t parameter = 0;  // the texture parameter
  // The register index, plus kVertexSamplerBase when the sampler belongs to a vertex shader.
  DWORD sampler = 0;          // the device's sampler number
};

// Built once by Build. A shader pointer stays null when the pass names no shader of that kind.
struct PassData {
  ComPtr<IDirect3DVertexShader9> vertexShader;
  ComPtr<IDirect3DPixelShader9> pixelShader;
  std::vector<ConstantBinding> constants;
  std::vector<SamplerBinding> samplers;
  EffectPassStates states;
};

struct TechniqueData {
  std::vector<PassData> passes;
  // True if any pass sets a shader of that kind, so End clears only the shader kinds the technique
  // changed.
  bool setsVertexShader = false;
  bool setsPixelShader = false;
};

// Returns the parameter's position in parameters(), taken as its distance from the start. A
// missing name gives parameters().size(), and every caller compares against that.
std::size_t IndexOfParameter(const EffectFile& file, std::string_view name) {
  const EffectParameter* parameter = file.FindParameter(name);
  return parameter ? static_cast<std::size_t>(parameter - file.parameters().data())
                   : file.parameters().size();
}

// Holds the parameter values, copies them into the shader registers on BeginPass and
// CommitChanges, and saves the device states on Begin and restores them on End.
class D3D9Effect final : public Effect {
 public:
  // The device must outlive the effect, as it outlives every resource made from it.
  D3D9Effect(D3D9Device& device, EffectFile file, std::vector<TechniqueData> techniques)
      : device_(device.native()),
        wrapper_(device),
        file_(std::move(file)),
        techniques_(std::move(techniques)) {
    // values_ runs parallel to the file's parameters. Each entry starts from the defaults, padded
    // with zeros or cut to ValueCount, so a float4 with two defaults a and b starts as {a, b, 0,
    // 0}.
    values_.resize(file_.parameters().size());
    // The scratch space must fit the largest constant of any pass. A 4x4 matrix filling 4
    // registers needs 16 floats.
    std::size_t registers = 0;
    for (std::size_t i = 0; i < values_.size(); ++i) {
      const EffectParameter& parameter = file_.parameters()[i];
      values_[i].values = parameter.defaults;
      values_[i].values.resize(parameter.ValueCount(), 0.0f);
    }
    for (const TechniqueData& technique : techniques_) {
      for (const PassData& pass : technique.passes) {
        for (const ConstantBinding& binding : pass.constants) {
          registers = std::max<std::size_t>(registers, binding.constant.registerCount);
        }
      }
    }
    // Uploads fill these instead of allocating every pass.
    floats_.resize(registers * 4);
    ints_.resize(registers * 4);
    bools_.resize(registers);
    // The first technique is current by default. With none, technique_ stays empty and Begin
    // returns 0.
    if (!techniques_.empty()) technique_ = 0;
  }

  // Refused between Begin and End: the pass number and the saved states belong to the technique
  // that Begin started.
  bool SetTechnique(std::string_view name) override {
    if (begun_) {
      base::DebugLog("effect: SetTechnique was called between Begin and End");
      return false;
    }
    const EffectTechnique* technique = file_.FindTechnique(name);
    if (!technique) return false;
    technique_ = static_cast<std::size_t>(technique - file_.techniques().data());
    return true;
  }

  bool HasTechnique(std::string_view name) const override { return file_.FindTechnique(name) != nullptr; }

  // Sets only the first value. Fails for unknown or texture parameters and for parameters with no
  // values.
  bool SetFloat(std::string_view name, float value) override {
    ParameterValue* parameter = Numeric(name);
    if (!parameter || parameter->values.empty()) return false;
    parameter->values[0] = value;
    return true;
  }

  // Copies as many values as both sides have: extra input is ignored and a short input leaves the
  // rest unchanged. It still returns true when nothing was copied.
  bool SetFloatArray(std::string_view name, std::span<const float> values) override {
    ParameterValue* parameter = Numeric(name);
    if (!parameter) return false;
    std::copy_n(values.begin(), std::min(values.size(), parameter->values.size()), parameter->values.begin());
    return true;
  }

  // Fills element 0 only, in rows of `shape.columns`. In a 4-row, 3-column parameter, m[2][1] goes
  // to index 2*3+1 = 7. Parts of the matrix beyond the parameter's shape are dropped.
  bool SetMatrix(std::string_view name, const base::Matrix& value) override {
    ParameterValue* parameter = Numeric(name);
    if (!parameter) return false;
    // Cannot be null, because Numeric just found the same name.
    const EffectParameter& shape = *file_.FindParameter(name);
    if (!shape.IsMatrix()) return false;
    for (std::uint32_t row = 0; row < shape.rows && row < 4; ++row) {
      for (std::uint32_t column = 0; column < shape.columns && column < 4; ++column) {
        parameter->values[row * shape.columns + column] = value.m[row][column];
      }
    }
    return true;
  }

  // Returns false for unknown or non-texture parameters. A texture that is not a D3D9Texture, or
  // null, clears the parameter.
  bool SetTexture(std::string_view name, Texture* texture) override {
    const std::size_t index = IndexOfParameter(file_, name);
    if (index == values_.size() || file_.parameters()[index].type != EffectValueType::Texture) return false;
    auto* wrapper = dynamic_cast<D3D9Texture*>(texture);
    values_[index].texture = wrapper ? wrapper->native() : nullptr;
    return true;
  }

  // Saves the states of every pass before any pass applies its own, so End restores what the
  // device had before the first pass. Returns the pass count, or 0 with no technique. In that case
  // begun_ stays false, so BeginPass and End do nothing.
  std::uint32_t Begin() override {
    if (!technique_) return 0;
    const TechniqueData& technique = techniques_[*technique_];
    for (const PassData& pass : technique.passes) saved_.Save(wrapper_, pass.states);
    begun_ = true;
    return static_cast<std::uint32_t>(technique.passes.size());
  }

  // Ignored outside Begin/End or for an index past the last pass. The order is shaders first, then
  // constants and textures, then the pass's states.
  void BeginPass(std::uint32_t index) override {
    if (!begun_ || !technique_ || index >= techniques_[*technique_].passes.size()) return;
    pass_ = index;
    const PassData& pass = techniques_[*technique_].passes[index];
    if (pass.vertexShader) device_->SetVertexShader(pass.vertexShader.Get());
    if (pass.pixelShader) device_->SetPixelShader(pass.pixelShader.Get());
    Upload(pass);
    pass.states.Apply(wrapper_);
  }

  // Re-sends the current pass's values after Set calls made inside a pass. Does nothing outside a
  // pass.
  void CommitChanges() override {
    if (pass_) Upload(techniques_[*technique_].passes[*pass_]);
  }

  // Restores nothing; only End puts the saved states back.
  void EndPass() override { pass_.reset(); }

  void End() override {
    if (!begun_) return;
    begun_ = false;
    pass_.reset();
    const TechniqueData& technique = techniques_[*technique_];
    saved_.Restore(wrapper_);
    // The textures go too, so that the device holds none of the caller's targets.
    for (const PassData& pass : technique.passes) {
      // Unbinds every sampler that any pass of the technique bound, whether or not that pass ran.
      for (const SamplerBinding& sampler : pass.samplers) device_->SetTexture(sampler.sampler, nullptr);
    }
    if (technique.setsVertexShader) device_->SetVertexShader(nullptr);
    if (technique.setsPixelShader) device_->SetPixelShader(nullptr);
  }

  // Textures given to the effect may be render targets that must go before the device resets.
  void OnLostDevice() override {
    // After a reset, callers must call SetTexture again; until then the affected samplers get
    // null.
    for (ParameterValue& value : values_) value.texture.Reset();
  }
  void OnResetDevice() override {}

 private:
  // Returns null for unknown names and for texture parameters, so numeric setters cannot write
  // into a texture.
  ParameterValue* Numeric(std::string_view name) {
    const std::size_t index = IndexOfParameter(file_, name);
    if (index == values_.size() || file_.parameters()[index].type == EffectValueType::Texture) return nullptr;
    return &values_[index];
  }

  // Sends every bound constant and texture on each call; nothing tracks which values changed.
  void Upload(const PassData& pass) {
    for (const ConstantBinding& binding : pass.constants) UploadConstant(binding);
    for (const SamplerBinding& sampler : pass.samplers) {
      device_->SetTexture(sampler.sampler, values_[sampler.parameter].texture.Get());
    }
  }

  // Lays the parameter's values out in registers as the constant's class says.
  void UploadConstant(const ConstantBinding& binding) {
    const EffectParameter& shape = file_.parameters()[binding.parameter];
    const std::vector<float>& values = values_[binding.parameter].values;
    const ShaderConstant& constant = binding.constant;
    // Column-major constants take one register per column with the rows across its lanes. Any
    // other class takes one register per row with the columns across its lanes.
    const bool byColumn = constant.constantClass == ConstantClass::MatrixColumns;
    const std::uint32_t perElement = std::max<std::uint32_t>(1, byColumn ? constant.columns : constant.rows);
    const std::uint32_t lanes = std::min<std::uint32_t>(4, byColumn ? constant.rows : constant.columns);
    // A float4x3 stored by columns gives perElement 3 and lanes 4, and writes min(registerCount,
    // 3) registers. Register 1 then holds column 1 of rows 0 to 3.
    const std::uint32_t count = std::min<std::uint32_t>(
        constant.registerCount, perElement * std::max<std::uint32_t>(1, constant.elements));
    auto value = [&](std::uint32_t element, std::uint32_t row, std::uint32_t column) {
      // Reads zero outside the parameter's shape or past its stored values. In a 4x4 array,
      // element 1, row 2, column 0 is at (1*4+2)*4+0 = 24.
      if (row >= shape.rows || column >= shape.columns) return 0.0f;
      const std::size_t at = (static_cast<std::size_t>(element) * shape.rows + row) * shape.columns + column;
      return at < values.size() ? values[at] : 0.0f;
    };
    for (std::uint32_t r = 0; r < count; ++r) {
      const std::uint32_t element = r / perElement;
      const std::uint32_t slot = r % perElement;
      for (std::uint32_t lane = 0; lane < 4; ++lane) {
        const float v = lane >= lanes ? 0.0f
                        : byColumn    ? value(element, lane, slot)
                                      : value(element, slot, lane);
        floats_[r * 4 + lane] = v;
        // Truncates toward zero, so 2.7 becomes 2.
        ints_[r * 4 + lane] = static_cast<int>(v);
      }
      // A bool register takes its value from lane 0 only.
      bools_[r] = floats_[r * 4] != 0.0f;
    }
    // All three scratch arrays are filled, but only the one matching the register set is sent,
    // `count` registers from registerIndex. Samplers get their textures in Upload.
    const UINT start = constant.registerIndex;
    switch (constant.registerSet) {
      case RegisterSet::Float4:
        if (binding.vertex) {
          device_->SetVertexShaderConstantF(start, floats_.data(), count);
        } else {
          device_->SetPixelShaderConstantF(start, floats_.data(), count);
        }
        break;
      case RegisterSet::Int4:
        if (binding.vertex) {
          device_->SetVertexShaderConstantI(start, ints_.data(), count);
        } else {
          device_->SetPixelShaderConstantI(start, ints_.data(), count);
        }
        break;
      case RegisterSet::Bool:
        if (binding.vertex) {
          device_->SetVertexShaderConstantB(start, bools_.data(), count);
        } else {
          device_->SetPixelShaderConstantB(start, bools_.data(), count);
        }
        break;
      case RegisterSet::Sampler:
        break;
    }
  }

  // A pointer taken from `wrapper_.native()`; it stays valid only while the device outlives the
  // effect.
  IDirect3DDevice9* device_;
  D3D9Device& wrapper_;  // states go through it, which maps them to Direct3D's values
  EffectFile file_;
  std::vector<TechniqueData> techniques_;
  std::vector<ParameterValue> values_;
  // An index into both techniques_ and file_.techniques(), because Build makes one entry per file
  // technique, in order.
  std::optional<std::size_t> technique_;
  // Set only between BeginPass and EndPass; CommitChanges needs it.
  std::optional<std::uint32_t> pass_;
  bool begun_ = false;
  SavedStates saved_;
  // Scratch space sized once in the constructor, reused by each UploadConstant.
  std::vector<float> floats_;
  std::vector<int> ints_;
  std::vector<BOOL> bools_;
};

// Compiles one shader of a pass and binds its constants and samplers.
class PassBuilder {
 public:
  PassBuilder(IDirect3DDevice9* device, const ShaderCompiler& compiler, const EffectFile& file)
      : device_(device), compiler_(compiler), file_(file) {}

  // Builds one shader: the entry source is made, compiled, created on the device, then its
  // constant table is read for the registers to bind. Any failure writes `error` and returns
  // false, which Build turns into no effect at all.
  bool Add(const EffectShaderCall& call, bool vertex, PassData& pass, std::string& error) {
    const std::optional<ShaderEntry> entry = MakeShaderEntry(file_.shaderSource(), call, error);
    if (!entry) return false;
    std::string message;
    const std::vector<std::byte> bytecode =
        compiler_.Compile(entry->source, entry->entry, call.profile, message);
    if (bytecode.empty()) {
      error = "'" + call.entry + "' (" + call.profile + ") does not compile: " + message;
      return false;
    }
    // The device takes shader bytecode as DWORD tokens.
    const auto* tokens = reinterpret_cast<const DWORD*>(bytecode.data());
    const HRESULT created = vertex ? device_->CreateVertexShader(tokens, &pass.vertexShader)
                                   : device_->CreatePixelShader(tokens, &pass.pixelShader);
    if (FAILED(created)) {
      error = "the device refused the shader '" + call.entry + "' (" + call.profile + ")";
      return false;
    }
    const ConstantTable table = ConstantTable::Parse(bytecode);
    for (const ShaderConstant& constant : table.constants()) {
      if (constant.registerSet == RegisterSet::Sampler) {
        if (!BindSampler(constant, vertex, pass, error)) return false;
        continue;
      }
      // Globals that are not parameters (static ones the compiler kept) stay at their defaults.
      const std::size_t parameter = IndexOfParameter(file_, constant.name);
      if (parameter == file_.parameters().size()) continue;
      // Texture parameters reach shaders through samplers, which BindSampler binds.
      if (file_.parameters()[parameter].type == EffectValueType::Texture) continue;
      pass.constants.push_back({parameter, constant, vertex});
    }
    return true;
  }

 private:
  // Gives each register of a sampler constant its texture parameter and its sampler states. A
  // sampler not declared in the file binds nothing and is not an error. A vertex sampler at
  // register 1 becomes device sampler kVertexSamplerBase + 1.
  bool BindSampler(const ShaderConstant& constant, bool vertex, PassData& pass, std::string& error) {
    const EffectSampler* sampler = file_.FindSampler(constant.name);
    if (!sampler) return true;
    const DWORD first = constant.registerIndex + (vertex ? kVertexSamplerBase : 0);
    // A registerCount of 0 is treated as one register.
    for (std::uint32_t i = 0; i < std::max<std::uint32_t>(1, constant.registerCount); ++i) {
      if (!sampler->texture.empty()) {
        pass.samplers.push_back({IndexOfParameter(file_, sampler->texture), first + i});
      }
      if (!pass.states.AddSamplerStates(first + i, sampler->states, error)) return false;
    }
    return true;
  }

  IDirect3DDevice9* device_;
  const ShaderCompiler& compiler_;
  const EffectFile& file_;
};

// Builds the techniques in file order, so indexes match the file's. A pass's own states are added
// before its shaders. The first error stops the build, and its message stays in `error`.
std::optional<std::vector<TechniqueData>> Build(IDirect3DDevice9* device, const ShaderCompiler& compiler,
                                                const EffectFile& file, std::string& error) {
  std::vector<TechniqueData> techniques;
  PassBuilder builder(device, compiler, file);
  for (const EffectTechnique& technique : file.techniques()) {
    TechniqueData& data = techniques.emplace_back();
    for (const EffectPass& pass : technique.passes) {
      PassData& built = data.passes.emplace_back();
      if (!built.states.AddPassStates(pass.states, error)) return std::nullopt;
      if (pass.vertexShader && !builder.Add(*pass.vertexShader, true, built, error)) return std::nullopt;
      if (pass.pixelShader && !builder.Add(*pass.pixelShader, false, built, error)) return std::nullopt;
      // Recorded per technique so End knows which shader kinds to clear.
      data.setsVertexShader = data.setsVertexShader || pass.vertexShader.has_value();
      data.setsPixelShader = data.setsPixelShader || pass.pixelShader.has_value();
    }
  }
  return techniques;
}

}  // namespace

// Returns null and writes a debug log line when parsing, finding the compiler or building fails.
std::shared_ptr<Effect> CreateD3D9Effect(D3D9Device& device, std::string_view source) {
  std::string error;
  std::optional<EffectFile> file = EffectFile::Parse(source, error);
  if (!file) {
    base::DebugLog("effect not loaded: " + error);
    return nullptr;
  }
  const ShaderCompiler* compiler = ShaderCompiler::Instance();
  if (!compiler) {
    base::DebugLog("effect not loaded: d3dcompiler_47.dll or its D3DCompile is missing");
    return nullptr;
  }
  std::optional<std::vector<TechniqueData>> techniques = Build(device.native(), *compiler, *file, error);
  if (!techniques) {
    base::DebugLog("effect not loaded: " + error);
    return nullptr;
  }
  return std::make_shared<D3D9Effect>(device, std::move(*file), std::move(*techniques));
}

}  // namespace gfx::d3d9
