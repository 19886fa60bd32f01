// The underwater layer's stored fields and its final pass.
#include "layers/FakeUndervater.h"

#include "parameters/ParamFields.h"

void FakeUndervater::Describe(FieldVisitor& fields) {
  if (fields.Version() >= 2) {
    // A whole effect record; the embedded effect still holds the defaults a fresh one has, so
    // reading into it takes over every stored setting.
    fields.BeginGroup("effect");
    document::DescribeRecord(fields, effect);
    fields.EndGroup();
  } else {
    // Early layers kept only the speed, on a scale twice as fine.
    parameters::DescribeParam(fields, "speed", effect.speed, parameters::Assign::Notify);
    if (fields.Reading()) effect.speed.SetValue(effect.speed.Value() >> 1, nullptr);
  }
  DescribeLayerPart(fields);
}

void FakeUndervater::OnDeviceCreated() {
  DS_2D_Light::OnDeviceCreated();
  effect.OnDeviceCreated(nullptr);
}

void FakeUndervater::FrameMove(float seconds) {
  DS_2D_Light::FrameMove(seconds);
  effect.FrameMove(seconds);
}

bool FakeUndervater::HasOwnEffect() {
  return effect.HasEffect();
}

void FakeUndervater::FinishFrame() {
  if (HasOwnEffect()) {
    gfx::TexturePtr slide = EndEffectPasses(false);
    // Without render targets the slide went straight to the back buffer: the effect then
    // wavers the picture alone.
    SetSceneTexture(slide ? std::move(slide) : GetPictureQuad().texture);
    effect.Render(*this);
  }
  DS_2D_Light::FinishFrame();
}
