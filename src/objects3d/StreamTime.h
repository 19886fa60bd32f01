// The absolute time the drifting pieces read, set by their runtime object each frame.
#pragma once

namespace objects3d {

inline float streamTime = 0;

}  // namespace objects3d
