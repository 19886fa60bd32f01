// The constant table of compiled Direct3D 9 shader bytecode (the "CTAB" comment block): which
// register each global of the shader was given, and the shape of its type. Read by our own
// code so that effect parameters can be uploaded without the compiler's reflection interfaces.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

enum class RegisterSet { Bool, Int4, Float4, Sampler };

// How a value's registers are laid out: scalars and vectors take one register per row of an
// array element; a column-major matrix (HLSL's default) one register per column.
enum class ConstantClass { Scalar, Vector, MatrixRows, MatrixColumns, Object, Struct };

struct ShaderConstant {
  std::string name;
  RegisterSet registerSet = RegisterSet::Float4;
  std::uint32_t registerIndex = 0;
  std::uint32_t registerCount = 0;
  ConstantClass constantClass = ConstantClass::Scalar;
  std::uint32_t type = 0;  // the compiler's type code: 1 bool, 2 int, 3 float, 10-14 samplers
  std::uint32_t rows = 1;
  std::uint32_t columns = 1;
  std::uint32_t elements = 1;
};

class ConstantTable {
 public:
  // The table of `bytecode`; empty when it has none or it is malformed. Never reads outside
  // the bytes given.
  static ConstantTable Parse(std::span<const std::byte> bytecode);

  const std::vector<ShaderConstant>& constants() const { return constants_; }
  const ShaderConstant* Find(std::string_view name) const;
  bool empty() const { return constants_.empty(); }

 private:
  std::vector<ShaderConstant> constants_;
};

}  // namespace gfx
