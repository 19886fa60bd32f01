// Waterfall: fields, its layers and their draws.
#include "effects/DS_WaterfallFX.h"

#include <algorithm>
#include <cmath>

#include "effects/EffectMath.h"
#include "layers/DS_ABRender.h"
#include "parameters/ParamFields.h"
#include "resources/DS_DocResManager.h"
#include "resources/LinkFields.h"

void DS_WaterfallFX::Describe(FieldVisitor& fields) {
  using parameters::Assign;
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        parameters::DescribeParam(fields, "fade", fade, Assign::Notify);
        fields.UInt("layerCount", layerCount);
        parameters::DescribeParam(fields, "noiseAmplitude", noiseAmplitude, Assign::Notify);
        parameters::DescribeParam(fields, "spareScale", spareScale, Assign::Notify);
        parameters::DescribeParam(fields, "threshold", threshold, Assign::Notify);
        resources::DescribeLink(fields, "noiseMap", noiseMap);
        fields.Int("baseColor", baseColor);
        fields.ULong("off", off);
      },
      DS_DirectionBased::kPart, [&] { DescribeDirectionFields(fields); });
  if (!fields.Reading()) {
    if (DS_DocResManager* manager = DS_DocResManager::Current()) manager->KeepForWriting(noiseMap);
  }
}

void DS_WaterfallFX::OnDeviceCreated(gfx::TexturePtr mask) {
  // The stored count is capped at kMaxLayers, and each layer starts zeroed. A count of 0 leaves no
  // colour draws in Render.
  layers.assign(std::min(layerCount, kMaxLayers), Layer{});
  noiseTexture.reset();
  DS_DocResManager* manager = DS_DocResManager::Current();
  if (manager && !noiseMap.Name().empty()) {
    const DocTexture& texture = manager->GetTexture(noiseMap);
    // Only the first frame of the noise map is used; if the texture has no frames, there is no
    // noise texture.
    if (!texture.frames.empty()) noiseTexture = texture.frames.front();
  }
  DS_FX_Constructor::OnDeviceCreated(std::move(mask));
  BuildBrushGrid(2, 2);
  UpdateRegion();
}

void DS_WaterfallFX::FrameMove(float seconds) {
  DS_FX_Constructor::FrameMove(seconds);
  const float t = Time();
  const float n = static_cast<float>(layers.size());
  const float a = strength.Derived();
  for (std::size_t i = 0; i < layers.size(); ++i) {
    // Each layer's phase is offset by i / n, and f is its fractional part in [0, 1). With n = 4
    // and t = 0.3, layer 2 has f = 0.8, a shift of -0.8 a along the direction and a transluency of
    // 0.4 fade. Each layer peaks at f = 0.5 and is 0 at f = 0.
    const float p = t + static_cast<float>(i) / n;
    const float f = p - std::floor(p);
    layers[i].shift = {-a * direction.x * f, -a * direction.y * f};
    layers[i].transluency = fade.Derived() * (1.0f - std::fabs(2.0f * f - 1.0f));
  }
  const float s = PatternScale();
  // The noise drifts against the direction at 0.1 per time unit, divided by the pattern scale.
  noiseShift = {-t * direction.x * 0.1f / s, -t * direction.y * 0.1f / s};
}

void DS_WaterfallFX::Render(DS_ABRender& layer) {
  // Only a null effect stops this step. The mask and the background are bound even when the effect
  // is off or has nothing to draw.
  if (!effect) return;
  effect->SetTexture("Mask", maskTexture.get());
  effect->SetTexture("Background", layer.GetSceneTexture().get());
  if (off) return;
  // The noise pass runs only for a nonzero stored amplitude and only when the effect has a "Noise"
  // technique.
  if (noiseAmplitude.Value() != 0 && effect->HasTechnique("Noise")) {
    effect->SetTechnique("Noise");
    effect->SetTexture("NoiseMap", noiseTexture.get());
    effect->SetFloatArray("noise_shift", noiseShift);
    const float s = PatternScale();
    const float bumpScale[2] = {Aspect(layer) / s, 1.0f / s};
    effect->SetFloatArray("bump_scale", bumpScale);
    effect->SetFloat("noise_amplitude", noiseAmplitude.Derived());
    DrawBrushGrid(layer);
  }
  // The colour pass needs at least one layer. It draws the brush grid once per layer, each time
  // with that layer's shift and transluency.
  if (layers.empty() || !HasEffect()) return;
  effect->SetTechnique("ColorWaves");
  effect->SetFloatArray("base_color", effects::ColorFloats(baseColor));
  effect->SetFloat("treshold", threshold.Derived());
  for (const Layer& each : layers) {
    effect->SetFloatArray("shift", each.shift);
    effect->SetFloat("transluency", each.transluency);
    DrawBrushGrid(layer);
  }
}
