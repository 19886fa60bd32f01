// The recording effect: checks each call against the effect file, then logs it.
#include "gfx/recording/RecordingEffect.h"

#include <stdexcept>

#include "gfx/ShaderSamplers.h"
#include "gfx/recording/RecordedResources.h"

namespace gfx::recording {
namespace {

std::string Quoted(std::string_view name) {
  return "'" + std::string(name) + "'";
}

// Vertex shaders read textures through the samplers after the displacement-map sampler.
constexpr std::uint32_t kVertexSamplerBase = 257;

}  // namespace

// Vertex-shader samplers get registers counting up from 257 and pixel-shader samplers from 0, each
// in the order SamplersUsedBy gives them; a pass without a shader adds nothing for it. For
// example, a vertex shader using samplers 2 and 5 and a pixel shader using sampler 2 yield
// (2,257), (5,258), (2,0): the same sampler can appear on two registers.
std::vector<std::pair<std::size_t, std::uint32_t>> PassSamplerRegisters(const EffectFile& file,
                                                                        const EffectPass& pass) {
  std::vector<std::pair<std::size_t, std::uint32_t>> registers;
  auto add = [&](const std::optional<EffectShaderCall>& call, std::uint32_t base) {
    if (!call) return;
    std::uint32_t next = base;
    for (std::size_t sampler : SamplersUsedBy(file, *call)) registers.emplace_back(sampler, next++);
  };
  add(pass.vertexShader, kVertexSamplerBase);
  add(pass.pixelShader, 0);
  return registers;
}

RecordingEffect::RecordingEffect(RecordingDevice& device, EffectFile file, TechniqueStates states)
    : device_(device), file_(std::move(file)), states_(std::move(states)) {
  // The states are looked up by technique position (CurrentStates), so one list per technique is
  // needed.
  if (states_.size() != file_.techniques().size()) {
    throw std::invalid_argument("The pass states do not match the effect file's techniques.");
  }
  // One slot per parameter, indexed by parameter position; slots of non-texture parameters stay
  // null.
  textures_.resize(file_.parameters().size());
  for (const EffectTechnique& technique : file_.techniques()) {
    auto& passes = bindings_.emplace_back();
    for (const EffectPass& pass : technique.passes) {
      auto& bindings = passes.emplace_back();
      // A sampler whose texture name matches no parameter gets no binding, so its register is
      // never set by this effect.
      for (const auto& [sampler, registerIndex] : PassSamplerRegisters(file_, pass)) {
        const EffectParameter* texture = file_.FindParameter(file_.samplers()[sampler].texture);
        if (!texture) continue;
        bindings.push_back({static_cast<std::size_t>(texture - file_.parameters().data()), registerIndex});
      }
    }
  }
  // Like a freshly created effect, the first technique is current until another is chosen.
  if (!file_.techniques().empty()) technique_ = &file_.techniques().front();
}

// Any failure returns null at once, leaving `error` as the failing step wrote it; the states are
// built in file order, which is the order the constructor and CurrentStates index by.
std::shared_ptr<RecordingEffect> RecordingEffect::Load(RecordingDevice& device, std::string_view source,
                                                       std::string& error) {
  std::optional<EffectFile> file = EffectFile::Parse(source, error);
  if (!file) return nullptr;
  TechniqueStates states;
  for (const EffectTechnique& technique : file->techniques()) {
    std::vector<EffectPassStates>& passes = states.emplace_back();
    for (const EffectPass& pass : technique.passes) {
      EffectPassStates& translated = passes.emplace_back();
      if (!translated.AddPassStates(pass.states, error)) return nullptr;
      for (const auto& [sampler, registerIndex] : PassSamplerRegisters(*file, pass)) {
        if (!translated.AddSamplerStates(registerIndex, file->samplers()[sampler].states, error))
          return nullptr;
      }
    }
  }
  return std::make_shared<RecordingEffect>(device, std::move(*file), std::move(states));
}

// The technique's position comes from its pointer offset into the file's techniques; callers check
// technique_ for null first.
const std::vector<EffectPassStates>& RecordingEffect::CurrentStates() const {
  return states_.at(static_cast<std::size_t>(technique_ - file_.techniques().data()));
}

const EffectParameter& RecordingEffect::Parameter(std::string_view name) const {
  const EffectParameter* parameter = file_.FindParameter(name);
  if (!parameter) throw std::logic_error("The effect file declares no parameter " + Quoted(name) + ".");
  return *parameter;
}

bool RecordingEffect::SetTechnique(std::string_view name) {
  // Switching mid-Begin would make End unbind and restore for a different technique than the one
  // Begin saved for.
  if (begun_) throw std::logic_error("SetTechnique must not be called between Begin and End.");
  const EffectTechnique* technique = file_.FindTechnique(name);
  if (!technique) throw std::logic_error("The effect file declares no technique " + Quoted(name) + ".");
  technique_ = technique;
  Record(EffectOp::SetTechnique, name);
  return true;
}

bool RecordingEffect::SetFloat(std::string_view name, float value) {
  const EffectParameter& parameter = Parameter(name);
  // Texture parameters are refused, and so is anything holding other than exactly one value, e.g.
  // a float2.
  if (parameter.type == EffectValueType::Texture || parameter.ValueCount() != 1) {
    throw std::logic_error("Parameter " + Quoted(name) + " holds " + std::to_string(parameter.ValueCount()) +
                           " values, not one float.");
  }
  Record(EffectOp::SetFloat, name, {value});
  return true;
}

bool RecordingEffect::SetFloatArray(std::string_view name, std::span<const float> values) {
  const EffectParameter& parameter = Parameter(name);
  // The count must match exactly: a parameter holding 4 values given 3 throws rather than being
  // partly set.
  if (parameter.type == EffectValueType::Texture || parameter.ValueCount() != values.size()) {
    throw std::logic_error("Parameter " + Quoted(name) + " holds " + std::to_string(parameter.ValueCount()) +
                           " values but was given " + std::to_string(values.size()) + ".");
  }
  Record(EffectOp::SetFloatArray, name, {values.begin(), values.end()});
  return true;
}

bool RecordingEffect::SetMatrix(std::string_view name, const base::Matrix& value) {
  const EffectParameter& parameter = Parameter(name);
  // Arrays of matrices (elements != 0) are refused.
  if (parameter.type != EffectValueType::Float || !parameter.IsMatrix() || parameter.elements != 0) {
    throw std::logic_error("Parameter " + Quoted(name) + " is not a float matrix.");
  }
  // Copies the 16 floats in row order, starting at m[0][0].
  std::vector<float> values(&value.m[0][0], &value.m[0][0] + 16);
  Record(EffectOp::SetMatrix, name, std::move(values));
  return true;
}

bool RecordingEffect::SetTexture(std::string_view name, Texture* texture) {
  if (Parameter(name).type != EffectValueType::Texture) {
    throw std::logic_error("Parameter " + Quoted(name) + " is not a texture.");
  }
  // A texture not made by the recording device is held as null here but still logged with IdOf's
  // id.
  auto* recorded = dynamic_cast<RecordedTexture*>(texture);
  // Holding a shared_ptr keeps the texture alive until it is replaced or OnLostDevice drops it;
  // End does not release it.
  textures_[static_cast<std::size_t>(&Parameter(name) - file_.parameters().data())] =
      recorded ? recorded->shared_from_this() : nullptr;
  Record(EffectOp::SetTexture, name, {}, IdOf(texture));
  return true;
}

// Every pass's states are saved before any pass applies its own, so End restores what the device
// held at Begin. With no technique, Begin still returns 0 and requires End.
std::uint32_t RecordingEffect::Begin() {
  if (begun_) throw std::logic_error("Begin was called again before End.");
  begun_ = true;
  if (technique_) {
    for (const EffectPassStates& pass : CurrentStates()) saved_.Save(device_, pass);
  }
  const auto passes = technique_ ? static_cast<std::uint32_t>(technique_->passes.size()) : 0u;
  Record(EffectOp::Begin, technique_ ? technique_->name : std::string_view(), {}, 0, passes);
  return passes;
}

// Textures are bound before the pass states are applied, and currentPass_ is set last, after both.
void RecordingEffect::BeginPass(std::uint32_t pass) {
  if (!begun_ || inPass_) throw std::logic_error("BeginPass must come after Begin and outside another pass.");
  if (!technique_ || pass >= technique_->passes.size()) {
    throw std::logic_error("The technique has no pass " + std::to_string(pass) + ".");
  }
  inPass_ = true;
  Record(EffectOp::BeginPass, technique_->name, {}, 0, pass);
  BindTextures(pass);
  CurrentStates()[pass].Apply(device_);
  currentPass_ = pass;
}

// Each register gets the parameter's current texture, or null when none was set.
void RecordingEffect::BindTextures(std::uint32_t pass) {
  const auto technique = static_cast<std::size_t>(technique_ - file_.techniques().data());
  for (const SamplerBinding& binding : bindings_[technique][pass]) {
    device_.SetTexture(binding.sampler, textures_[binding.parameter].get());
  }
}

// Rebinding lets a SetTexture made inside the pass reach the device; the pass states are not
// applied again.
void RecordingEffect::CommitChanges() {
  if (!inPass_) throw std::logic_error("CommitChanges was called outside a pass.");
  Record(EffectOp::CommitChanges);
  BindTextures(currentPass_);
}

void RecordingEffect::EndPass() {
  if (!inPass_) throw std::logic_error("EndPass was called outside a pass.");
  inPass_ = false;
  Record(EffectOp::EndPass);
}

// After restoring the saved states, every register bound by any pass of the technique is set to
// null, not only the current pass's.
void RecordingEffect::End() {
  if (!begun_ || inPass_) throw std::logic_error("End must follow Begin, after the last EndPass.");
  begun_ = false;
  saved_.Restore(device_);
  // The textures go too, so that the device holds none of the caller's targets.
  if (technique_) {
    const auto technique = static_cast<std::size_t>(technique_ - file_.techniques().data());
    for (const auto& pass : bindings_[technique]) {
      for (const SamplerBinding& binding : pass) device_.SetTexture(binding.sampler, nullptr);
    }
  }
  Record(EffectOp::End);
}

// The call goes into the device's own log, so effect calls and the device calls they cause appear
// in one order.
void RecordingEffect::Record(EffectOp op, std::string_view name, std::vector<float> values,
                             ResourceId texture, std::uint32_t pass) {
  device_.log().Add(EffectCall{op, std::string(name), std::move(values), texture, pass});
}

// Dropping the held textures lets them be freed before a reset; until SetTexture is called again,
// passes bind null.
void RecordingEffect::OnLostDevice() {
  for (auto& texture : textures_) texture.reset();
  Record(EffectOp::LostDevice);
}
// Only logged: the textures dropped at loss are not restored.
void RecordingEffect::OnResetDevice() {
  Record(EffectOp::ResetDevice);
}

}  // namespace gfx::recording
