// Constant tables of shader bytecode compiled by the system compiler (under Wine), and bytecode
// that is cut short or made up, which must give an empty table without reading past its end.
#include "gfx/ConstantTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using gfx::ConstantClass;
using gfx::ConstantTable;
using gfx::RegisterSet;
using gfx::ShaderConstant;

// The fixtures were compiled from these (see tests/data/README.md):
//   vs_2_0: float Scale; float4 Offset; float4x4 WorldViewProj;
//           float4 main(float4 p : POSITION) : POSITION { return mul(p * Scale + Offset, WorldViewProj); }
//   ps_2_0: float Strength; float4 Tint; float4x4 ColorMatrix; sampler2D Picture;
//           float4 main(float2 uv : TEXCOORD0) : COLOR
//           { return mul(tex2D(Picture, uv) * Tint, ColorMatrix) * Strength; }
std::vector<std::byte> Fixture(const char* name) {
  const auto path = std::filesystem::path(VIVISTRA_SOURCE_DIR) / "tests" / "data" / name;
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> chars((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::byte> bytes(chars.size());
  if (!chars.empty()) std::memcpy(bytes.data(), chars.data(), chars.size());
  return bytes;
}

struct Expected {
  const char* name;
  RegisterSet set;
  std::uint32_t registers;
  ConstantClass constantClass;
  std::uint32_t rows;
  std::uint32_t columns;
};

struct FixtureCase {
  const char* file;
  std::vector<Expected> constants;
};

class ConstantTableFixture : public testing::TestWithParam<FixtureCase> {};

TEST_P(ConstantTableFixture, ReadsEveryConstantWithItsRegistersAndShape) {
  const std::vector<std::byte> bytecode = Fixture(GetParam().file);
  ASSERT_FALSE(bytecode.empty()) << GetParam().file << " is missing";
  const ConstantTable table = ConstantTable::Parse(bytecode);
  ASSERT_EQ(GetParam().constants.size(), table.constants().size());
  for (const Expected& expected : GetParam().constants) {
    SCOPED_TRACE(expected.name);
    const ShaderConstant* constant = table.Find(expected.name);
    ASSERT_NE(nullptr, constant);
    EXPECT_EQ(expected.set, constant->registerSet);
    EXPECT_EQ(expected.registers, constant->registerCount);
    EXPECT_EQ(expected.constantClass, constant->constantClass);
    EXPECT_EQ(1u, constant->elements);
    if (expected.set != RegisterSet::Sampler) {
      EXPECT_EQ(expected.rows, constant->rows);
      EXPECT_EQ(expected.columns, constant->columns);
      EXPECT_EQ(3u, constant->type);  // float
    }
  }
  // The float registers the compiler gave out do not overlap.
  std::set<std::uint32_t> used;
  for (const ShaderConstant& constant : table.constants()) {
    if (constant.registerSet != RegisterSet::Float4) continue;
    for (std::uint32_t r = 0; r < constant.registerCount; ++r) {
      EXPECT_TRUE(used.insert(constant.registerIndex + r).second) << constant.name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    CompiledShaders, ConstantTableFixture,
    testing::Values(FixtureCase{"ctab_vs_2_0.bin",
                                {{"Scale", RegisterSet::Float4, 1, ConstantClass::Scalar, 1, 1},
                                 {"Offset", RegisterSet::Float4, 1, ConstantClass::Vector, 1, 4},
                                 {"WorldViewProj", RegisterSet::Float4, 4, ConstantClass::MatrixColumns, 4,
                                  4}}},
                    FixtureCase{"ctab_ps_2_0.bin",
                                {{"Strength", RegisterSet::Float4, 1, ConstantClass::Scalar, 1, 1},
                                 {"Tint", RegisterSet::Float4, 1, ConstantClass::Vector, 1, 4},
                                 {"ColorMatrix", RegisterSet::Float4, 4, ConstantClass::MatrixColumns, 4, 4},
                                 {"Picture", RegisterSet::Sampler, 1, ConstantClass::Object, 0, 0}}}));

TEST(ConstantTable, BytecodeCutAnywhereGivesAWholeTableOrNone) {
  const std::vector<std::byte> whole = Fixture("ctab_ps_2_0.bin");
  ASSERT_FALSE(whole.empty());
  const std::size_t full = ConstantTable::Parse(whole).constants().size();
  ASSERT_EQ(4u, full);
  for (std::size_t size = 0; size < whole.size(); ++size) {
    // A copy of exactly `size` bytes, so that AddressSanitizer sees any read past its end.
    const std::vector<std::byte> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    const std::size_t count = ConstantTable::Parse(cut).constants().size();
    EXPECT_TRUE(count == 0 || count == full) << "cut at " << size;
  }
}

// Offsets and counts inside the table that point outside it.
TEST(ConstantTable, CorruptedTableFieldsGiveAnEmptyTable) {
  const std::vector<std::byte> whole = Fixture("ctab_vs_2_0.bin");
  ASSERT_GE(whole.size(), 64u);
  // The table starts after the version token, the comment token and the tag.
  const std::size_t table = 12;
  struct Corruption {
    std::size_t offset;  // into the table
    std::uint32_t value;
  };
  for (const Corruption& corruption :
       {Corruption{12, 0xFFFFFFFF}, Corruption{12, 0x10000}, Corruption{16, 0x7FFFFFF0}, Corruption{0, 4}}) {
    std::vector<std::byte> bytes = whole;
    std::memcpy(bytes.data() + table + corruption.offset, &corruption.value, 4);
    EXPECT_TRUE(ConstantTable::Parse(bytes).empty()) << "field at " << corruption.offset;
  }
}

TEST(ConstantTable, NamesOrTypesOutsideTheTableGiveAnEmptyTable) {
  const std::vector<std::byte> whole = Fixture("ctab_vs_2_0.bin");
  ASSERT_GE(whole.size(), 64u);
  std::uint32_t infoOffset = 0;
  std::memcpy(&infoOffset, whole.data() + 12 + 16, 4);
  for (std::size_t field : {std::size_t{0}, std::size_t{12}}) {  // the first constant's name, type
    std::vector<std::byte> bytes = whole;
    const std::uint32_t outside = 0x00FFFFF0;
    std::memcpy(bytes.data() + 12 + infoOffset + field, &outside, 4);
    EXPECT_TRUE(ConstantTable::Parse(bytes).empty()) << "field " << field;
  }
}

TEST(ConstantTable, GarbageAndShadersWithoutATableGiveAnEmptyTable) {
  const std::vector<std::uint32_t> cases[] = {
      {},
      {0x12345678, 0x9ABCDEF0, 0x0F0F0F0F},
      // vs_2_0 whose comment claims more tokens than there are
      {0xFFFE0200, 0x7FFFFFFE, 0x42415443},
      // ps_2_0 with an ordinary comment and no table, then the end token
      {0xFFFF0200, 0x0002FFFE, 0x58585858, 0x00000000, 0x0000FFFF},
      // ps_2_0 whose table comment holds only its tag
      {0xFFFF0200, 0x0001FFFE, 0x42415443, 0x0000FFFF},
  };
  for (const auto& tokens : cases) {
    std::vector<std::byte> bytes(tokens.size() * 4);
    if (!tokens.empty()) std::memcpy(bytes.data(), tokens.data(), bytes.size());
    EXPECT_TRUE(ConstantTable::Parse(bytes).empty()) << tokens.size() << " tokens";
  }
}

}  // namespace
