// vivistra-render: renders frames of a wallpaper exactly as the player shows them, with a
// clock that steps 30 ms at a time, and writes them as pictures.
//   vivistra-render DOC|WALLPAPER.exe [--size 1280x720] [--mode fit|stretch|fill]
//                   [--at 0,2.5,11.5] [--out DIR]        writes DIR/frame-<time>.png
#pragma once

#include <string>
#include <vector>

namespace render {

// Runs the tool with the arguments after the program name (UTF-8). Returns 0, or 1 after one
// line on stderr: bad arguments, a document that cannot be read, no device, a frame not saved.
int RunRenderTool(const std::vector<std::string>& args);

}  // namespace render
