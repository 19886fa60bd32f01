// Packing a document into a copy of the player as its resource "DDS"/107.
#pragma once

#include <string>

namespace scene {

// Copies the player (by default Vivistra.exe beside this tool) to `output` with `document`
// as its wallpaper. Windows only; elsewhere it throws SceneError saying so. Throws SceneError
// naming the file on failure and leaves no partial output.
void PackWallpaper(const std::string& document, const std::string& output, const std::string& player);

}  // namespace scene
