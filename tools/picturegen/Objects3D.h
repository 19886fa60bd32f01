// The meshes and pictures of the 3D objects: the clock's disc, dial and hands, the butterfly's
// body and wing, the example's leaf and meadow.
#pragma once

#include <filesystem>

#include "picturegen/Canvas.h"
#include "picturegen/SpriteCanvas.h"

namespace picturegen {

SpriteCanvas DrawClockDial();      // 512 x 512, transparent outside the circle
SpriteCanvas DrawClockHands();     // 32 x 128, a dark needle's picture, tip at the top
SpriteCanvas DrawButterflyWing();  // 256 x 256, on the wing mesh's texture coordinates
// A sunny meadow under a blue sky with scattered flowers.
void DrawMeadow(Canvas& canvas, std::uint32_t seed);

// Writes the meshes and pictures into ROOT/common_res and ROOT/res/examples; false when a
// file cannot be written.
bool SaveObjects3D(const std::filesystem::path& root, const std::filesystem::path& previews);

}  // namespace picturegen
