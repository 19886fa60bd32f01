// vivistra-scene: turns a wallpaper document into a readable scene file and back, and packs a
// document into a copy of the player.
//   vivistra-scene dump DOC [-o SCENE.json]
//   vivistra-scene compile SCENE.json -o DOC
//   vivistra-scene check SCENE.json      (every problem of the scene, each with its JSON path)
//   vivistra-scene schema [-o SCHEMA.json]   (the JSON Schema of scene files)
//   vivistra-scene pack DOC -o WALLPAPER.exe [--player Vivistra.exe]   (Windows)
#pragma once

#include <string>
#include <vector>

namespace scene {

// Runs one command (the arguments after the program name). Returns the exit code: 0, or 1
// after printing what went wrong, each line naming the file and the byte offset or JSON path.
int RunSceneTool(const std::vector<std::string>& args);

}  // namespace scene
