// Fuzzes the effect file reader and the translation of pass and sampler states: any text ends in
// a parse error naming a line, or in an effect whose shapes keep the reader's limit and whose
// every technique runs its passes on the recording device; never a crash or a stray exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gfx/EffectFile.h"
#include "gfx/recording/RecordingDevice.h"
#include "gfx/recording/RecordingEffect.h"

namespace {

void CheckShapes(const gfx::EffectFile& file) {
  for (const gfx::EffectParameter& parameter : file.parameters()) {
    if (parameter.ValueCount() > gfx::EffectFile::kMaxParameterValues) std::abort();
    if (!parameter.defaults.empty() && parameter.defaults.size() != parameter.ValueCount()) std::abort();
  }
}

// Each technique in turn, every pass begun and ended; End puts back every state.
void RunTechniques(gfx::recording::RecordingEffect& effect) {
  for (const gfx::EffectTechnique& technique : effect.file().techniques()) {
    effect.SetTechnique(technique.name);
    const std::uint32_t passes = effect.Begin();
    if (passes != technique.passes.size()) std::abort();
    for (std::uint32_t pass = 0; pass < passes; ++pass) {
      effect.BeginPass(pass);
      effect.CommitChanges();
      effect.EndPass();
    }
    effect.End();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // A back buffer of one pixel: a full-size one would cost more than the parsing.
  gfx::recording::RecordingDevice device{1, 1};
  std::string error;
  const auto effect = gfx::recording::RecordingEffect::Load(device, text, error);
  if (!effect) {
    if (error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  CheckShapes(effect->file());
  RunTechniques(*effect);
  return 0;
}
