// Saving what the player rendered: the back buffer read back and written as a PNG picture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "gfx/Device.h"

namespace render {

// Copies the back buffer into system memory and writes it as an 8-bit RGB PNG (the player
// never writes the alpha channel). Throws std::runtime_error saying what failed.
void WriteBackBufferPng(gfx::Device& device, const std::filesystem::path& file);

// An RGB picture, three bytes a pixel, rows top down.
struct RgbPicture {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgb;
};

// The back buffer copied into system memory. Throws std::runtime_error saying what failed.
RgbPicture ReadBackBuffer(gfx::Device& device);

// Writes an 8-bit RGB PNG. Throws std::runtime_error saying what failed.
void WritePng(const RgbPicture& picture, const std::filesystem::path& file);

}  // namespace render
