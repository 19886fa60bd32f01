// The sprite pictures of the shared library: one function per picture, each in its own file.
// Strips hold their frames side by side, left to right; every size is a power of two.
#pragma once

#include <cstdint>
#include <vector>

#include "picturegen/SpriteCanvas.h"

namespace picturegen {

SpriteCanvas DrawFishStrip();                   // 4 frames of 64 x 32, facing right, tail beating
SpriteCanvas DrawBirdStrip();                   // 4 frames of 64 x 64, facing right, one wing beat
SpriteCanvas DrawGhost();                       // 64 x 64
SpriteCanvas DrawLightShaft();                  // 32 x 256, brightest at the top
SpriteCanvas DrawSparkle();                     // 64 x 64, a four-pointed glint
SpriteCanvas DrawFogPuff();                     // 256 x 256
SpriteCanvas DrawFlash();                       // 128 x 256, a forked lightning bolt
SpriteCanvas DrawGrassTuft();                   // 64 x 128, standing on the bottom edge
SpriteCanvas DrawLeaf();                        // 64 x 64
SpriteCanvas DrawRaindrop();                    // 16 x 64, a falling streak
SpriteCanvas DrawFlower();                      // 64 x 128, stem down to the bottom edge
SpriteCanvas DrawSparksStrip();                 // 4 frames of 64 x 64
std::vector<SpriteCanvas> DrawFireflyFrames();  // 3 frames of 32 x 32, a glow breathing

// Discharges and explosions.
SpriteCanvas DrawBolt(bool forked);  // 256 x 64, two variants stacked, end caps in the outer fifths
SpriteCanvas DrawGlowBand();         // 64 x 64, two soft bands stacked like the bolt's variants
SpriteCanvas DrawFireRamp();         // 256 x 4, cold to hot along u
SpriteCanvas DrawFireNoise();        // 128 x 128, tileable

// The player's tray icon: the picture (32 x 32) and the icon file with 16 and 32 pixel images.
SpriteCanvas DrawTrayIcon();
std::vector<std::uint8_t> TrayIconFile();

// The flame layer, plants and lightning.
SpriteCanvas DrawFlamePattern();  // 128 x 256, orange to yellow, clear at the top, brightest at the bottom
SpriteCanvas DrawReeds();         // 256 x 256, reeds and rushes standing on the bottom edge
SpriteCanvas DrawBoltCore();      // 64 x 32, a white line across v, bright in the middle
SpriteCanvas DrawBoltGlow();      // 64 x 64, a soft band across v
SpriteCanvas DrawBoltCap();       // 64 x 64, a round soft glow

// The special layers.
SpriteCanvas DrawGlyphStrip();  // 32 x 1024: 32 glyphs of 32 x 32 stacked, white on transparency
SpriteCanvas DrawBallGloss();   // 256 x 256, a highlight on a disc filling the square
SpriteCanvas DrawBallRim();     // 256 x 256, the disc darker towards its edge
SpriteCanvas DrawBallStand();   // 256 x 102, its top cupped

}  // namespace picturegen
