// The shaded quad that marks an object's placement while the editor shows markers.
#pragma once

#include <array>

#include "objects/DS_ViewObjCtrl.h"

class DS_ABRender;

// Draws the four placement corners as one translucent quad through the layer's marker
// operation; nothing without a device or a vertex buffer.
void DrawPlacementMarker(DS_ABRender& layer, const std::array<PlacementVertex, 4>& quad, bool fourKinds,
                         bool steady);
