// Making the runtime sprite array of a particle system.
#include "objects/DS_ParticleSystemCtrl.h"

#include "render/DS_SpriteArrayObj.h"

std::shared_ptr<DS_ABObj> DS_ParticleSystemCtrl::CreateObject() {
  return CreateSpriteArray();
}

std::shared_ptr<DS_SpriteArrayObj> DS_ParticleSystemCtrl::CreateSpriteArray() {
  ConvertLegacyTextures();
  return std::make_shared<DS_SpriteArrayObj>(Clone());
}
