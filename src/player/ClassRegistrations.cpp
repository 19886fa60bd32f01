// The one place where document classes join their registries: every class that a document
// names in a record read by class name is listed here with its exact stored name.
#include "document/ClassRegistrations.h"

#include "document/ClassRegistry.h"
#include "layers/DS_2D_Light.h"
#include "objects/DS_BirdConstructor.h"
#include "objects/DS_DischargeConstructor.h"
#include "objects/DS_FishConstructor.h"
#include "objects/DS_FlowConstructor.h"
#include "objects/DS_FlowerConstructor.h"
#include "objects/DS_FogConstructor.h"
#include "objects/DS_GhostConstructor.h"
#include "objects/DS_GodRayConstructor.h"
#include "objects/DS_GrassConstructor.h"
#include "objects/DS_LightingConstructor.h"
#include "objects/DS_RainConstructor.h"
#include "objects/DS_SparkleConstructor.h"
#include "objects/DS_StatObjConstructor.h"
#include "player/DS_SlideContainer.h"
// Effect particle systems and static text.
#include "objects/DS_DischargeFXConstructor.h"
#include "objects/DS_ExplosionConstructor.h"
#include "objects/DS_StaticTextConstructor.h"

namespace document {

void RegisterDocumentClasses() {
  static const bool registered = [] {
    RegisterClass<DS_2D_Light>(LayerRegistry(), u"DS_2D_Light");
    RegisterClass<DS_SlideContainer>(SlideRegistry(), u"DS_SlideContainer");
    RegisterClass<DS_FishConstructor>(ConstructorRegistry(), u"DS_FishConstructor");
    RegisterClass<DS_BirdConstructor>(ConstructorRegistry(), u"DS_BirdConstructor");
    RegisterClass<DS_GhostConstructor>(ConstructorRegistry(), u"DS_GhostConstructor");
    RegisterClass<DS_GodRayConstructor>(ConstructorRegistry(), u"DS_GodRayConstructor");
    RegisterClass<DS_SparkleConstructor>(ConstructorRegistry(), u"DS_SparkleConstructor");
    RegisterClass<DS_FogConstructor>(ConstructorRegistry(), u"DS_FogConstructor");
    RegisterClass<DS_LightingConstructor>(ConstructorRegistry(), u"DS_LightingConstructor");
    RegisterClass<DS_GrassConstructor>(ConstructorRegistry(), u"DS_GrassConstructor");
    RegisterClass<DS_FlowConstructor>(ConstructorRegistry(), u"DS_FlowConstructor");
    RegisterClass<DS_RainConstructor>(ConstructorRegistry(), u"DS_RainConstructor");
    RegisterClass<DS_StatObjConstructor>(ConstructorRegistry(), u"DS_StatObjConstructor");
    RegisterClass<DS_FlowerConstructor>(ConstructorRegistry(), u"DS_FlowerConstructor");
    RegisterClass<DS_DischargeConstructor>(ConstructorRegistry(), u"DS_DischargeConstructor");
    // Effect particle systems and static text.
    RegisterClass<DS_DischargeFXConstructor>(ConstructorRegistry(), u"DS_DischargeFXConstructor");
    RegisterClass<DS_ExplosionConstructor>(ConstructorRegistry(), u"DS_ExplosionConstructor");
    RegisterClass<DS_StaticTextConstructor>(ConstructorRegistry(), u"DS_StaticTextConstructor");
    return true;
  }();
  static_cast<void>(registered);
}

}  // namespace document
