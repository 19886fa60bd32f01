// Fire: fields in their three versions, the band over the region and the parameters of each
// frame.
#include "effects/DS_FireFX.h"

#include "effects/EffectMath.h"
#include "layers/DS_ABRender.h"
#include "parameters/CompositeFields.h"
#include "parameters/ParamFields.h"
#include "resources/DS_DocResManager.h"
#include "resources/LinkFields.h"

// Fire draws a band of flame over its region. Its stored part has three versions. OnDeviceCreated
// takes the first frames of the pattern and noise pictures and builds an 8 x 8 grid, and
// UpdateRegion maps the band's texture coordinates onto it. Render sets the matrices, scrolling
// offsets, colours and textures, then draws the grid. When writing, both linked pictures are
// passed to the current manager's KeepForWriting.
void DS_FireFX::Describe(FieldVisitor& fields) {
  using parameters::Assign;
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        const std::int32_t version = fields.Version();
        // Version 1 has no fields of its own at this level, so everything here keeps its defaults.
        if (version < 2) return;
        // The second version kept the region and the extra integer here, not in the base part.
        if (version == 2) parameters::DescribeQuad(fields, "region", region);
        fields.Int("color1", color1);
        fields.Int("color2", color2);
        fields.ULong("spare", spare);
        resources::DescribeLink(fields, "pattern", pattern);
        resources::DescribeLink(fields, "noise", noise);
        // Version 2 also keeps the extra integer here, passed through a local so the same call
        // writes or reads it.
        if (version == 2) {
          std::uint32_t extra = static_cast<std::uint32_t>(extraInteger.Value());
          fields.ULong("extraInteger", extra);
          if (fields.Reading()) extraInteger.SetValueQuietly(static_cast<int>(extra));
        }
        parameters::DescribeParam(fields, "density", density, Assign::Notify);
        parameters::DescribeParam(fields, "brightness", brightness, Assign::Notify);
        parameters::DescribeParam(fields, "bandWidth", bandWidth, Assign::Notify);
      },
      DS_FX_Constructor::kPart, [&] { DescribeFxFields(fields); });
  if (!fields.Reading()) {
    if (DS_DocResManager* manager = DS_DocResManager::Current()) {
      manager->KeepForWriting(pattern);
      manager->KeepForWriting(noise);
    }
  }
}

void DS_FireFX::OnDeviceCreated(gfx::TexturePtr mask) {
  DS_FX_Constructor::OnDeviceCreated(std::move(mask));
  patternTexture = DS_DocResManager::CurrentFirstFrame(pattern);
  noiseTexture = DS_DocResManager::CurrentFirstFrame(noise);
  BuildBrushGrid(8, 8);
  UpdateRegion();
}

void DS_FireFX::UpdateRegion() {
  // A band width of 0 counts as 1; a width of 0.25 makes u run from 0 to 4.
  const float w = bandWidth.Derived() != 0.0f ? bandWidth.Derived() : 1.0f;
  // u grows from corners 0 and 1 to corners 2 and 3, and v from corners 0 and 2 to corners 1 and
  // 3; under FillBrushGrid's layout, u runs down the region and v across it.
  const float uv[4][2] = {{0, 0}, {0, 1}, {1.0f / w, 0}, {1.0f / w, 1}};
  std::array<resources::QuadVertex, 4> corners{};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const base::Vector3 p = region.corners[i].Value();
    corners[i] = {p.x, p.y, p.z, uv[i][0], uv[i][1]};
  }
  FillBrushGrid(corners);
}

void DS_FireFX::SetFrameParameters(gfx::Effect& target, const base::Matrix& world) const {
  const resources::RenderContext& context = resources::TheRenderContext();
  const base::Matrix viewProjection = context.view * context.projection;
  target.SetMatrix("WorldViewProj", context.ObjectWorld(world) * viewProjection);
  // In mode 3, modeScale is applied ahead of the picture-to-target matrix, and Render's background
  // factor is (1, 1) instead of the context's ratios.
  const base::Matrix toTarget =
      context.mode == 3 ? context.modeScale * context.pictureToTarget : context.pictureToTarget;
  target.SetMatrix("ViewProj", toTarget * viewProjection);
  target.SetTexture("Noise", noiseTexture.get());
  target.SetTexture("Pattern", patternTexture.get());
  const float t = Time();
  // The three offsets scroll in v only, at different rates; at t = 10 they sit at 13, 21 and 23.
  const float c11[2] = {0.0f, 1.3f * t};
  const float c12[2] = {0.0f, 2.1f * t};
  const float c13[2] = {0.0f, 2.3f * t};
  target.SetFloatArray("c11", c11);
  target.SetFloatArray("c12", c12);
  target.SetFloatArray("c13", c13);
}

void DS_FireFX::Render(DS_ABRender& layer) {
  if (!HasEffect()) return;
  // WorldViewProj uses the grid's own transform, the same one DrawBrushGrid sets as the world.
  SetFrameParameters(*effect, brushGrid.transform);
  const resources::RenderContext& context = resources::TheRenderContext();
  const float factor[2] = {context.mode == 3 ? 1.0f : context.ratioX,
                           context.mode == 3 ? 1.0f : context.ratioY};
  effect->SetFloatArray("bg_scale_factor", factor);
  const std::array<float, 3> low = effects::ColorFloats(color2);
  const std::array<float, 3> high = effects::ColorFloats(color1);
  effect->SetFloatArray("ColorK1", low);
  // ColorK1 holds color2 and ColorK2 holds color1 minus color2; for example, red values 0.2 and
  // 0.9 give 0.2 and 0.7.
  const float difference[3] = {high[0] - low[0], high[1] - low[1], high[2] - low[2]};
  effect->SetFloatArray("ColorK2", difference);
  effect->SetTexture("Mask", maskTexture.get());
  effect->SetTexture("Background", layer.GetSceneTexture().get());
  effect->SetFloat("Brightness", brightness.Derived());
  effect->SetFloat("Density", density.Derived());
  effect->SetTechnique("Main");
  DrawBrushGrid(layer);
}
