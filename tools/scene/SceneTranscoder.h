// Document bytes to a scene file and back. The document's classes describe their fields once;
// the same descriptions drive both directions, so compiling a dumped scene gives the document
// back byte for byte.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/scene/JsonSceneWriter.h"

namespace scene {

struct DumpedScene {
  nlohmann::ordered_json scene;
  std::vector<EmbeddedFile> files;  // to be written beside the scene
};

// Throws DocumentError (with the byte offset) for a document the player could not read.
DumpedScene DumpDocument(const std::vector<std::uint8_t>& document, const std::string& filesFolder);

// Throws SceneError for a scene that does not describe a document: one line per problem, each
// starting with its JSON path. Embedded files are read relative to `sceneFolder`.
std::vector<std::uint8_t> CompileScene(const nlohmann::json& scene, const std::filesystem::path& sceneFolder);

// Every problem of the scene, each "<JSON path>: <problem>"; none for a scene that compiles.
std::vector<std::string> CheckScene(const nlohmann::json& scene, const std::filesystem::path& sceneFolder);

}  // namespace scene
