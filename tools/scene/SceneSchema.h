// The JSON Schema (draft 2020-12) of scene files, made from the same class descriptions that
// read and write them: every class with its fields, kinds of value, integer ranges, defaults
// and the version of its class that adds (or last has) each field. Editors use it to complete
// and check scenes that name it with "$schema".
#pragma once

#include <nlohmann/json.hpp>

namespace scene {

nlohmann::ordered_json SceneSchema();

}  // namespace scene
