// The one place where document classes join their registries.
#include "document/ClassRegistrations.h"

#include "document/ClassRegistry.h"

namespace document {

void RegisterDocumentClasses() {
  static const bool registered = [] {
    // Each class read by name is registered here with its exact stored name, e.g.
    //   RegisterClass<DS_2D_Light>(LayerRegistry(), u"DS_2D_Light");
    //   RegisterClass<DS_SlideContainer>(SlideRegistry(), u"DS_SlideContainer");
    //   RegisterClass<DS_FishConstructor>(ConstructorRegistry(), u"DS_FishConstructor");
    // The layers, slides and constructors join as they are written.
    return true;
  }();
  static_cast<void>(registered);
}

}  // namespace document
