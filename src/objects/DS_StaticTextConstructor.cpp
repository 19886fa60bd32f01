// Static text: the fade cycle, the target and font, and drawing the text into its box.
#include "objects/DS_StaticTextConstructor.h"

#include "base/Guid.h"
#include "layers/DS_ABRender.h"
#include "parameters/CompositeFields.h"
#include "parameters/ParamFields.h"
#include "resources/DS_DocResManager.h"
#include "resources/RenderDevice.h"

using parameters::Assign;
using parameters::DescribeParam;

namespace {

// An int parameter the record keeps as an unsigned long.
void DescribeULongInt(FieldVisitor& fields, const char* name, MediaParamT<int>& param) {
  // The int goes through uint32 and back, so a negative value survives the round trip. On writing,
  // the value comes from the parameter; on reading, ULong overwrites it first.
  auto value = static_cast<std::uint32_t>(param.Value());
  fields.ULong(name, value);
  if (fields.Reading()) param.SetValueQuietly(static_cast<int>(value));
}

}  // namespace

DS_StaticTextConstructor::DS_StaticTextConstructor() {
  effectLink.SetKeyQuietly({u"common_res.dll", 97});
  color.SetValueQuietly(255);
  // Each constructor draws a fresh key. The clone copies it and so shares the target and font.
  textKey.guid = base::NewGuid();
}

void DS_StaticTextConstructor::Describe(FieldVisitor& fields) {
  // The text fields come first, then the DS_StatBaseFXCtrl part. The record fixes this order.
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        DescribeULongInt(fields, "verticalAlign", verticalAlign);
        DescribeULongInt(fields, "horizontalAlign", horizontalAlign);
        DescribeParam(fields, "text", text, Assign::Direct);
        parameters::DescribeFont(fields, "font", font);
        DescribeParam(fields, "fadeInTimeText", fadeInTimeText, Assign::Direct);
        DescribeParam(fields, "fadeOutTimeText", fadeOutTimeText, Assign::Direct);
        DescribeParam(fields, "holdTimeText", holdTimeText, Assign::Direct);
        DescribeParam(fields, "delayTimeText", delayTimeText, Assign::Direct);
      },
      DS_StatBaseFXCtrl::kPart, [&] { DescribeStatFields(fields); });
}

void DS_StaticTextConstructor::UpdateParticle(SpriteParticle& particle) {
  // The sprite follows fxPosition and the box size every frame.
  particle.position = fxPosition.Value();
  particle.halfWidth = static_cast<float>(boxWidth.Value()) * 0.5f;
  particle.halfHeight = static_cast<float>(boxHeight.Value()) * 0.5f;
  // textClock counts milliseconds of rawStep, which is capped at 0.1 s per frame and is not scaled
  // by speed.
  textClock += rawStep * 1000;
  const double c = textClock;
  const double d = delayTimeText.Value(), i = fadeInTimeText.Value();
  const double h = holdTimeText.Value(), o = fadeOutTimeText.Value();
  // Take delay 500, fade-in 1000, hold 2000 and fade-out 1000. At 1000 ms the opacity is 0.5, at
  // 3000 it is 1 and at 4000 it is 1 - 500/1000 = 0.5. At 4500 the cycle restarts.
  if (c < d) {
    textOpacity = 0;
  } else if (c < d + i) {
    // A zero fade time makes its interval empty, so that branch and its division are never
    // reached.
    textOpacity = static_cast<float>((c - d) / i);
  } else if (c < d + i + h) {
    textOpacity = 1;
  } else if (c < d + i + h + o) {
    textOpacity = static_cast<float>(1 - (c - d - h - i) / o);
  } else {
    textClock = 0;  // the opacity of the previous frame stays for this one
  }
  UpdateColour(particle);
}

std::uint32_t DS_StaticTextConstructor::FormatFor(std::int32_t horizontal, std::int32_t vertical) {
  namespace tf = gfx::text_format;
  // Horizontal 1 centres and 2 aligns right; anything else is left. For vertical, 1 centres and 2
  // puts the text at the bottom; anything else adds no flag, which is top.
  std::uint32_t format = horizontal == 1 ? tf::kCenter : horizontal == 2 ? tf::kRight : tf::kLeft;
  if (vertical == 1) format |= tf::kVCenter;
  if (vertical == 2) format |= tf::kBottom;
  return format;
}

std::uint32_t DS_StaticTextConstructor::AlphaFor(float opacity) {
  if (opacity >= 1) return 255;
  // The negated test also sends NaN to 0.
  if (!(opacity > 0)) return 0;
  // The value is rounded to the nearest byte, so 0.5 gives 127.5 + 0.5 = 128.
  return static_cast<std::uint32_t>(opacity * 255 + 0.5f);
}

void DS_StaticTextConstructor::LoadEffect() {
  DS_FXParticleSystemCtrl::LoadEffect();
  // Without a manager the target and font keep their previous values, but the format is still set.
  DS_DocResManager* manager = DS_DocResManager::Current();
  if (manager) {
    // The target matches the box in pixels, and the manager keeps ownership of it.
    textTarget = &manager->GetSizedTarget(textKey, boxWidth.Value(), boxHeight.Value());
    textFont = manager->GetFont(textKey, font);
  }
  textFormat = FormatFor(horizontalAlign.Value(), verticalAlign.Value());
}

bool DS_StaticTextConstructor::Slot17(DS_ABRender* layer) {
  gfx::Device* device = resources::RenderDevice();
  gfx::Effect* e = effect.get();
  // Without a target of its own the sprite would show whatever another object left bound.
  if (!layer || !device || !e || !textTarget || !textTarget->current()) return false;
  e->SetTechnique("Common");
  // Texture1 is unbound while the target is drawn into and rebound to the target's texture after
  // End.
  e->SetTexture("Texture1", nullptr);
  textTarget->Begin(*device);
  // This push is paired with the PopTargetSize after End.
  layer->PushTargetSize({textTarget->width(), textTarget->height()}, 3);
  // The clear gives every pixel alpha 0, so only the drawn glyphs carry alpha.
  device->Clear(gfx::ClearFlags(gfx::ClearBit::Target), 0x00FFFFFF, 1.0f, 0);
  const gfx::TextRect rect{0, 0, static_cast<std::int32_t>(boxWidth.Value()),
                           static_cast<std::int32_t>(boxHeight.Value())};
  // The alpha byte sits in the top eight bits of white, so opacity 0.5 gives 0x80FFFFFF. Without a
  // font the target is only cleared.
  if (textFont) textFont->DrawString(text.Value(), rect, textFormat, AlphaFor(textOpacity) << 24 | 0xFFFFFFu);
  textTarget->End(*device);
  layer->PopTargetSize();
  e->SetTechnique("Common");
  e->SetTexture("Texture1", textTarget->current().get());
  return true;
}
