// A frame package of the shared library: the frame times, then the frames as embedded PNG
// files, in the document encodings the resource manager reads packages with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picturegen/SpriteCanvas.h"

namespace picturegen {

// Frame i is stored under the name `baseName`-i.png; `frameTimes` in animation-time units.
std::vector<std::uint8_t> FramePackage(const std::vector<float>& frameTimes,
                                       const std::vector<SpriteCanvas>& frames,
                                       const std::u16string& baseName);

}  // namespace picturegen
