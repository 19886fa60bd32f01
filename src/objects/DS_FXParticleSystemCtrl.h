// The base of the particle systems drawn through an HLSL effect: the link to the effect file
// and the effect fetched from it when the runtime object is made. Each family adds a per-frame
// hook (slot 17) that its runtime object calls: without a layer before the time advance, with
// the layer right before the draw.
#pragma once

#include <memory>

#include "gfx/Effect.h"
#include "objects/DS_ParticleSystemCtrl.h"
#include "resources/DS_HLSLEffectFile.h"

class DS_ABRender;

class DS_FXParticleSystemCtrl : public DS_ParticleSystemCtrl {
 public:
  static constexpr document::BasePart kPart{u"DS_FXParticleSystemCtrl", 1};

  // Slot 16: fetches the effect (and whatever else the family draws with) from the document's
  // resource manager. Runtime objects call it on their clone once, when they are made.
  virtual void LoadEffect();
  // Slot 17. `layer` is null when called from the frame move (before the time advance) and the
  // drawing layer when called right before the draw; the result says whether there is
  // something to draw.
  virtual bool Slot17(DS_ABRender* layer) = 0;

  // The clone, typed: every clone of an effect system is one.
  std::unique_ptr<DS_FXParticleSystemCtrl> CloneFX() const;

  gfx::Effect* Effect() const { return effect.get(); }

  // This level's part: the effect link, then the sprite part.
  void DescribeFXFields(FieldVisitor& fields);

  DS_HLSLEffectFile effectLink;
  gfx::EffectPtr effect;  // fetched, not stored
};
