// The kinds of records read by class name and their registries.
#include "tools/scene/RecordKinds.h"

#include "document/ClassRegistrations.h"
#include "document/ClassRegistry.h"
#include "layers/DS_2D_Light.h"
#include "objects/DS_ABObj_Constructor.h"
#include "player/DS_SlideContainer.h"

namespace scene {
namespace {

// Calls `visit(kind, registry)` for each registry, under the kind its records are read as.
template <class Visit>
void ForEachRegistry(Visit&& visit) {
  // Registration runs on every walk, so the registries are filled whichever of the three functions
  // is called first.
  document::RegisterDocumentClasses();
  // These calls set the kind order that RecordKinds and RegisteredClasses both report.
  visit("slide", document::SlideRegistry());
  visit("layer", document::LayerRegistry());
  visit("constructor", document::ConstructorRegistry());
}

}  // namespace

bool IsRegisteredClass(std::string_view kind, const base::ds_string& name) {
  bool found = false;
  ForEachRegistry([&](std::string_view registryKind, const auto& registry) {
    // The kind must match as well, so a name registered only as a slide is not a registered layer.
    if (registryKind == kind && registry.count(name)) found = true;
  });
  return found;
}

std::vector<RegisteredClass> RegisteredClasses() {
  std::vector<RegisteredClass> classes;
  ForEachRegistry([&](std::string_view kind, const auto& registry) {
    for (const auto& [name, factory] : registry) {
      // Within a kind, classes follow the registry's own iteration order. Each call of `create`
      // makes a new default object.
      classes.push_back({std::string(kind), base::Utf16ToUtf8(name), [factory = factory] {
                           // The shared_ptr takes ownership of the object CreateDefault returns.
                           return std::shared_ptr<DescribedItem>(factory->CreateDefault());
                         }});
    }
  });
  return classes;
}

std::vector<std::string> RecordKinds() {
  std::vector<std::string> kinds;
  ForEachRegistry([&](std::string_view kind, const auto&) { kinds.emplace_back(kind); });
  return kinds;
}

}  // namespace scene
