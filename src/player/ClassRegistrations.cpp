// The one place where document classes join their registries: every class that a document
// names in a record read by class name is listed here with its exact stored name.
#include "document/ClassRegistrations.h"

#include "document/ClassRegistry.h"
#include "layers/DS_2D_Light.h"
#include "player/DS_SlideContainer.h"

namespace document {

void RegisterDocumentClasses() {
  static const bool registered = [] {
    RegisterClass<DS_2D_Light>(LayerRegistry(), u"DS_2D_Light");
    RegisterClass<DS_SlideContainer>(SlideRegistry(), u"DS_SlideContainer");
    return true;
  }();
  static_cast<void>(registered);
}

}  // namespace document
