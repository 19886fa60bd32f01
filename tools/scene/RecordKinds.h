// The records a scene names by class ("slide", "layer", "constructor") and the classes
// registered for each kind.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/WideString.h"
#include "document/DescribedItem.h"

namespace scene {

// Whether `name` is a class registered for records of `kind`.
bool IsRegisteredClass(std::string_view kind, const base::ds_string& name);

struct RegisteredClass {
  std::string kind;
  std::string name;
  std::function<std::shared_ptr<DescribedItem>()> create;  // a new object with the class's defaults
};

// Every registered class, kind by kind (slide, layer, constructor), by name within a kind.
std::vector<RegisteredClass> RegisteredClasses();

// The kinds in the order RegisteredClasses() lists them.
std::vector<std::string> RecordKinds();

}  // namespace scene
