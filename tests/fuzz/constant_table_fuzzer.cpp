// Fuzzes the reader of shader constant tables: any bytecode gives a table (perhaps empty) whose
// constants each have a name and a shape, never a read outside the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "gfx/ConstantTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const gfx::ConstantTable table = gfx::ConstantTable::Parse(std::as_bytes(std::span(data, size)));
  for (const gfx::ShaderConstant& constant : table.constants()) {
    if (table.Find(constant.name) == nullptr) std::abort();
  }
  return 0;
}
