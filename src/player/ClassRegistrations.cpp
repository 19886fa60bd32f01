// The one place where document classes join their registries: every class that a document
// names in a record read by class name is listed here with its exact stored name.
#include "document/ClassRegistrations.h"

#include "document/ClassRegistry.h"
#include "effects/DS_BackgroundCopy.h"
#include "effects/DS_BendFX.h"
#include "effects/DS_ExpandFX.h"
#include "effects/DS_FireFX.h"
#include "effects/DS_LightFX.h"
#include "effects/DS_MoveFX.h"
#include "effects/DS_PatternBrushC.h"
#include "effects/DS_RadialWaveFX.h"
#include "effects/DS_RotationFX.h"
#include "effects/DS_WaterFX.h"
#include "effects/DS_WaterfallFX.h"
#include "effects/DS_WavesFX.h"
#include "layers/DS_2D_Light.h"
#include "layers/DS_FlameLight.h"
#include "layers/DS_GlassBallLight.h"
#include "layers/DS_MatrixCodeLight.h"
#include "layers/DS_WaterRingLight.h"
#include "layers/FakeLake2D.h"
#include "layers/FakeUndervater.h"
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
#include "objects3d/DS_3D_in_2D_array_Constructor.h"
#include "objects3d/DS_ButterflyConstructor.h"
#include "objects3d/DS_ClockConstructor.h"
#include "player/DS_SlideContainer.h"
// Effect particle systems and static text.
#include "objects/DS_DischargeFXConstructor.h"
#include "objects/DS_ExplosionConstructor.h"
#include "objects/DS_StaticTextConstructor.h"
// Generators.
#include "render/DS_LightningGN.h"
#include "render/DS_Plant.h"
// Sounds.
#include "sound/DS_WAV_Constructor.h"

namespace document {

// Registers 43 classes: 7 into LayerRegistry, 1 into SlideRegistry and 35 into
// ConstructorRegistry. It may be called any number of times, and only the first call does the
// work.
void RegisterDocumentClasses() {
  // A function-local static is initialised exactly once, on the first call. C++ makes concurrent
  // first callers wait for that one initialisation, so repeated or parallel calls never register a
  // class twice.
  static const bool registered = [] {
    // In every entry the template argument and the u"" name spell the same identifier. The type
    // decides what gets created, and the string is the key that a stored record is matched
    // against.
    RegisterClass<DS_2D_Light>(LayerRegistry(), u"DS_2D_Light");
    RegisterClass<DS_FlameLight>(LayerRegistry(), u"DS_FlameLight");
    RegisterClass<FakeUndervater>(LayerRegistry(), u"FakeUndervater");
    RegisterClass<FakeLake2D>(LayerRegistry(), u"FakeLake2D");
    RegisterClass<DS_WaterRingLight>(LayerRegistry(), u"DS_WaterRingLight");
    RegisterClass<DS_MatrixCodeLight>(LayerRegistry(), u"DS_MatrixCodeLight");
    RegisterClass<DS_GlassBallLight>(LayerRegistry(), u"DS_GlassBallLight");
    // SlideRegistry gets this single entry, and no other class here goes there.
    RegisterClass<DS_SlideContainer>(SlideRegistry(), u"DS_SlideContainer");
    // Everything from here to the end of the lambda goes into ConstructorRegistry: objects, 3D
    // objects, effects, generators and the sound class alike. None of these 35 names repeats.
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
    // This is a separate name and a separate entry from DS_DischargeFXConstructor further down.
    RegisterClass<DS_DischargeConstructor>(ConstructorRegistry(), u"DS_DischargeConstructor");
    // 3D objects
    RegisterClass<DS_ButterflyConstructor>(ConstructorRegistry(), u"DS_ButterflyConstructor");
    RegisterClass<DS_ClockConstructor>(ConstructorRegistry(), u"DS_ClockConstructor");
    RegisterClass<DS_3D_in_2D_array_Constructor>(ConstructorRegistry(), u"DS_3D_in_2D_array_Constructor");
    // Image effects.
    RegisterClass<DS_BackgroundCopy>(ConstructorRegistry(), u"DS_BackgroundCopy");
    // The 13 image effects, from DS_BackgroundCopy to DS_BendFX, share ConstructorRegistry with
    // the constructors above, and their names are all distinct from those.
    RegisterClass<DS_WavesFX>(ConstructorRegistry(), u"DS_WavesFX");
    RegisterClass<DS_LightFX>(ConstructorRegistry(), u"DS_LightFX");
    RegisterClass<DS_PatternBrush>(ConstructorRegistry(), u"DS_PatternBrush");
    RegisterClass<DS_PatternBrushC>(ConstructorRegistry(), u"DS_PatternBrushC");
    RegisterClass<DS_WaterFX>(ConstructorRegistry(), u"DS_WaterFX");
    RegisterClass<DS_MoveFX>(ConstructorRegistry(), u"DS_MoveFX");
    RegisterClass<DS_FireFX>(ConstructorRegistry(), u"DS_FireFX");
    RegisterClass<DS_ExpandFX>(ConstructorRegistry(), u"DS_ExpandFX");
    RegisterClass<DS_RadialWaveFX>(ConstructorRegistry(), u"DS_RadialWaveFX");
    RegisterClass<DS_RotationFX>(ConstructorRegistry(), u"DS_RotationFX");
    RegisterClass<DS_WaterfallFX>(ConstructorRegistry(), u"DS_WaterfallFX");
    RegisterClass<DS_BendFX>(ConstructorRegistry(), u"DS_BendFX");
    // Effect particle systems and static text.
    RegisterClass<DS_DischargeFXConstructor>(ConstructorRegistry(), u"DS_DischargeFXConstructor");
    RegisterClass<DS_ExplosionConstructor>(ConstructorRegistry(), u"DS_ExplosionConstructor");
    RegisterClass<DS_StaticTextConstructor>(ConstructorRegistry(), u"DS_StaticTextConstructor");
    // Generators.
    RegisterClass<DS_Plant>(ConstructorRegistry(), u"DS_Plant");
    // The generators go into ConstructorRegistry like the other objects, not into a registry of
    // their own.
    RegisterClass<DS_LightningGN>(ConstructorRegistry(), u"DS_LightningGN");
    // Sounds.
    RegisterClass<DS_WAV_Constructor>(ConstructorRegistry(), u"DS_WAV_Constructor");
    // The value is never read. Returning it only gives the static bool something to be initialised
    // with, which is what makes the lambda run.
    return true;
  }();
  // Marks the static as used, so the compiler does not warn about a variable that nothing reads.
  static_cast<void>(registered);
}

}  // namespace document
