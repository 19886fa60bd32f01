// Small picture files for resource tests: solid-colour PNGs of a chosen size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace resources::testing {

// A PNG of that size filled with one ARGB colour.
std::vector<std::byte> SolidPng(int width, int height, std::uint32_t argb);
std::vector<std::uint8_t> AsBytes(const std::vector<std::byte>& bytes);

}  // namespace resources::testing
