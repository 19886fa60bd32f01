// An effect for the recording device: it logs every call and refuses the names and value sizes
// that its effect file does not declare, so that code and effect files that disagree fail a test.
// Its passes set their states on the device and End puts back what they were at Begin. Like the
// real effect, a pass binds only the samplers its shaders reach, on the registers the compiler
// gives them (ShaderSamplers.h): their sampler_state blocks and their textures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gfx/Effect.h"
#include "gfx/EffectFile.h"
#include "gfx/EffectPassStates.h"
#include "gfx/recording/RecordingDevice.h"

namespace gfx::recording {

// The sampler registers of a pass: (index into file.samplers(), register), vertex shader samplers
// after the displacement-map sampler as on the device.
std::vector<std::pair<std::size_t, std::uint32_t>> PassSamplerRegisters(const EffectFile& file,
                                                                        const EffectPass& pass);

// Misuse (an unknown technique or parameter, a value of the wrong size or type, passes out of
// order) throws std::logic_error instead of returning false. The device must outlive the effect.
class RecordingEffect final : public Effect {
 public:
  // The states of each pass, technique by technique, in the file's order.
  using TechniqueStates = std::vector<std::vector<EffectPassStates>>;
  RecordingEffect(RecordingDevice& device, EffectFile file, TechniqueStates states);
  // The effect of an effect file's text; null with `error` set when the text does not parse or
  // a pass sets a state this program does not know.
  static std::shared_ptr<RecordingEffect> Load(RecordingDevice& device, std::string_view source,
                                               std::string& error);
  // The current technique points into the file held here.
  RecordingEffect(const RecordingEffect&) = delete;
  RecordingEffect& operator=(const RecordingEffect&) = delete;

  bool SetTechnique(std::string_view name) override;
  bool HasTechnique(std::string_view name) const override { return file_.FindTechnique(name) != nullptr; }
  bool SetFloat(std::string_view name, float value) override;
  bool SetFloatArray(std::string_view name, std::span<const float> values) override;
  bool SetMatrix(std::string_view name, const base::Matrix& value) override;
  bool SetTexture(std::string_view name, Texture* texture) override;

  std::uint32_t Begin() override;
  void BeginPass(std::uint32_t pass) override;
  void CommitChanges() override;
  void EndPass() override;
  void End() override;

  void OnLostDevice() override;
  void OnResetDevice() override;

  const EffectFile& file() const { return file_; }
  // The current technique; null when the file has none.
  const EffectTechnique* technique() const { return technique_; }

 private:
  const EffectParameter& Parameter(std::string_view name) const;
  void Record(EffectOp op, std::string_view name = {}, std::vector<float> values = {}, ResourceId texture = 0,
              std::uint32_t pass = 0);

  const std::vector<EffectPassStates>& CurrentStates() const;
  void BindTextures(std::uint32_t pass);

  // A texture parameter on a sampler register.
  struct SamplerBinding {
    std::size_t parameter = 0;
    std::uint32_t sampler = 0;
  };

  RecordingDevice& device_;
  EffectFile file_;
  TechniqueStates states_;
  std::vector<std::vector<std::vector<SamplerBinding>>> bindings_;  // technique, pass
  std::vector<std::shared_ptr<Texture>> textures_;                  // by parameter
  SavedStates saved_;
  const EffectTechnique* technique_ = nullptr;
  bool begun_ = false;
  bool inPass_ = false;
  std::uint32_t currentPass_ = 0;
};

}  // namespace gfx::recording
