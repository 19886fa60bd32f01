// Water: fields, the lens and the parameters of each frame.
#include "effects/DS_WaterFX.h"

#include <algorithm>
#include <cmath>

#include "effects/EffectMath.h"
#include "parameters/ParamFields.h"
#include "resources/DS_DocResManager.h"
#include "resources/LinkFields.h"
#include "resources/TextureLoader.h"

// The base is built first, then the pattern scale is set to 30. The listener is attached so later
// angle changes call UpdateDirection, and the direction is computed once now.
DS_WaterFX::DS_WaterFX() : EffectClass(90, 50, 0.02f) {
  patternScale.SetValue(30, nullptr);
  angleListener_.Attach(&angle);
  UpdateDirection();
}

// The listener is not copied. This copy's own listener, bound to this object by its member
// initializer, is attached to the copied angle. The direction is rebuilt rather than copied.
DS_WaterFX::DS_WaterFX(const DS_WaterFX& other)
    : EffectClass(other),
      lens(other.lens),
      rippleScale(other.rippleScale),
      drift(other.drift),
      waveLength(other.waveLength),
      angle(other.angle),
      shadows(other.shadows),
      lightHeight(other.lightHeight),
      color(other.color),
      bump(other.bump),
      bumpTransform(other.bumpTransform),
      bumpTexture(other.bumpTexture) {
  angleListener_.Attach(&angle);
  UpdateDirection();
}

void DS_WaterFX::UpdateDirection() {
  direction = effects::TurnedX(static_cast<float>(angle.Value()), 1.0f);
}

void DS_WaterFX::Describe(FieldVisitor& fields) {
  using parameters::Assign;
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        parameters::DescribeParam(fields, "lens", lens, Assign::Notify);
        parameters::DescribeParam(fields, "rippleScale", rippleScale, Assign::Notify);
        parameters::DescribeParam(fields, "drift", drift, Assign::Notify);
        parameters::DescribeParam(fields, "waveLength", waveLength, Assign::Notify);
        parameters::DescribeParam(fields, "angle", angle, Assign::Direct);
        parameters::DescribeParam(fields, "shadows", shadows, Assign::Notify);
        parameters::DescribeParam(fields, "lightHeight", lightHeight, Assign::Notify);
        fields.Int("color", color);
        resources::DescribeLink(fields, "bump", bump);
        // After reading, the direction is rebuilt here from the angle just read.
        if (fields.Reading()) UpdateDirection();
      },
      DS_FX_Constructor::kPart, [&] { DescribeFxFields(fields); });
  if (!fields.Reading()) {
    // When writing, the bump link is kept by the current resource manager so the bump texture is
    // saved with the document.
    if (DS_DocResManager* manager = DS_DocResManager::Current()) manager->KeepForWriting(bump);
  }
}

void DS_WaterFX::OnDeviceCreated(gfx::TexturePtr mask) {
  // Cleared first, so a missing manager, an empty link or a texture without frames leaves no bump
  // map. Only the first frame is used. Unlike the pattern brush, the base's device setup runs
  // after this.
  bumpTexture.reset();
  DS_DocResManager* manager = DS_DocResManager::Current();
  if (manager && !bump.Name().empty()) {
    const DocTexture& texture = manager->GetTexture(bump);
    if (!texture.frames.empty()) bumpTexture = texture.frames.front();
  }
  DS_FX_Constructor::OnDeviceCreated(std::move(mask));
}

void DS_WaterFX::FrameMove(float seconds) {
  DS_FX_Constructor::FrameMove(seconds);
  const float r = rippleScale.Derived();
  const float u = 4.5f * Time();
  // A rotation by 4.5 t scaled by the ripple scale: r = 0.02 at t = 0 gives {0.02, 0, 0, 0.02}.
  bumpTransform = {r * std::cos(u), -r * std::sin(u), r * std::sin(u), r * std::cos(u)};
}

DS_WaterFX::Lens DS_WaterFX::LensValues() const {
  // Clamped to 0.99 so k - 1 stays above 0. For e = 0.5, k = 3, P1 = (-0.5, -1, -0.5) and P2's
  // middle value = (1.732 + 3) / 2 ≈ 2.37. At e = 0.99 that middle value is about 99.5.
  const float e = std::min(lens.Derived(), kStrongestLens);
  // No lens is the limit of a weak one: k = 2 / e - 1 grows without bound.
  if (e <= 0.0f) return {{-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}};
  const float k = 2.0f / e - 1.0f;
  return {{e - 1.0f, -1.0f, e - 1.0f}, {1.0f, (std::sqrt(k) + k) / (k - 1.0f), 1.0f}};
}

void DS_WaterFX::Render(DS_ABRender& layer) {
  if (!HasEffect()) return;
  effect->SetTexture("BumpMap", bumpTexture.get());
  effect->SetFloatArray("BampTrans", bumpTransform);
  const Lens values = LensValues();
  effect->SetFloatArray("P1", values.p1);
  effect->SetFloatArray("P2", values.p2);
  effect->SetFloat("Time", 2.0f * Time());
  // Both direction vectors point against the turned direction: the first is scaled by 0.5 over the
  // wavelength, the second by half the drift.
  const float along = 0.5f / waveLength.Derived();
  const float direction1[2] = {-direction.x * along, -direction.y * along};
  effect->SetFloatArray("Direction1", direction1);
  const float sideways = 0.5f * drift.Derived();
  const float direction2[2] = {-direction.x * sideways, -direction.y * sideways};
  effect->SetFloatArray("Direction2", direction2);
  effect->SetFloat("Shadows", shadows.Derived());
  const float h = lightHeight.Derived();
  // The vector (1, 2, h) normalised. For h = 0 it is (1/√5, 2/√5, 0) ≈ (0.447, 0.894, 0).
  const float length = std::sqrt(1.0f + 4.0f + h * h);
  const float half[3] = {1.0f / length, 2.0f / length, h / length};
  effect->SetFloatArray("Vhalf", half);
  effect->SetFloatArray("Color", effects::ColorFloats(color));
  DrawOverPicture(layer);
}
