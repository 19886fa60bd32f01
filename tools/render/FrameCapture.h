// Saving what the player rendered: the back buffer read back and written as a PNG picture.
#pragma once

#include <filesystem>

#include "gfx/Device.h"

namespace render {

// Copies the back buffer into system memory and writes it as an 8-bit RGB PNG (the player
// never writes the alpha channel). Throws std::runtime_error saying what failed.
void WriteBackBufferPng(gfx::Device& device, const std::filesystem::path& file);

}  // namespace render
