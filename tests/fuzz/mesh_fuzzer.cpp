// Fuzzes the X-file reader: any text gives no mesh or one whose indices all name its vertices,
// and the device mesh made from it holds exactly those vertices and faces.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "gfx/XMesh.h"
#include "gfx/XMeshParser.h"
#include "gfx/recording/RecordingDevice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = gfx::ParseXMesh(text);
  if (parsed) {
    if (parsed->indices.size() % 3 != 0) std::abort();
    for (std::uint16_t index : parsed->indices) {
      if (index >= parsed->vertices.size()) std::abort();
    }
  }
  gfx::recording::RecordingDevice device{1, 1};  // the back buffer plays no part
  const gfx::Mesh mesh = gfx::CreateXMesh(device, std::as_bytes(std::span(data, size)));
  const bool made = parsed && !parsed->vertices.empty();
  if (made != (mesh.vertexCount > 0)) std::abort();
  if (made && (mesh.vertexCount != parsed->vertices.size() || mesh.faceCount * 3 != parsed->indices.size())) {
    std::abort();
  }
  return 0;
}
