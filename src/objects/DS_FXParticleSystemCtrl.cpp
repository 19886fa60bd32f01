// Effect particle systems: the effect link as a stored field and the fetched effect.
#include "objects/DS_FXParticleSystemCtrl.h"

#include "resources/DS_DocResManager.h"
#include "resources/LinkFields.h"

void DS_FXParticleSystemCtrl::LoadEffect() {
  DS_DocResManager* manager = DS_DocResManager::Current();
  effect = manager ? manager->GetEffect(effectLink) : nullptr;
}

std::unique_ptr<DS_FXParticleSystemCtrl> DS_FXParticleSystemCtrl::CloneFX() const {
  return std::unique_ptr<DS_FXParticleSystemCtrl>(static_cast<DS_FXParticleSystemCtrl*>(Clone().release()));
}

void DS_FXParticleSystemCtrl::DescribeFXFields(FieldVisitor& fields) {
  DescribeWithSpritePart(fields, [&] { resources::DescribeLink(fields, "effectLink", effectLink); });
}
