// Walks the bytecode's tokens to the "CTAB" comment and reads its header, constant records,
// type records and names, checking every offset against the comment's size.
#include "gfx/ConstantTable.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace gfx {
namespace {

// Parse matches the comment opcode against a token's low 16 bits and reads the comment's length
// from the bits above; the end token stops the walk.
constexpr std::uint32_t kCommentOpcode = 0xFFFE;
constexpr std::uint32_t kEndToken = 0x0000FFFF;
constexpr std::uint32_t kCtabTag = 0x42415443;  // "CTAB" read as a little-endian number
constexpr std::size_t kHeaderSize = 28;         // size, creator, version, count, offset, flags, target
// ReadConstant reads a record's fields at bytes 0, 4, 6, 8 and 12; records follow one another
// every 20 bytes.
constexpr std::size_t kConstantInfoSize = 20;
constexpr std::size_t kTypeInfoSize = 16;

// The comment's bytes after its tag, with bounds-checked little-endian reads.
class Block {
 public:
  explicit Block(std::span<const std::byte> bytes) : bytes_(bytes) {}

  // The test is written as offset > size or size - offset < 4, so a huge offset cannot overflow
  // offset + 4. Bytes are gathered from offset + 3 down, so the first byte ends up lowest.
  std::optional<std::uint32_t> Dword(std::size_t offset) const {
    if (offset > bytes_.size() || bytes_.size() - offset < 4) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<std::uint32_t>(bytes_[offset + i]);
    return value;
  }
  std::optional<std::uint32_t> Word(std::size_t offset) const {
    if (offset > bytes_.size() || bytes_.size() - offset < 2) return std::nullopt;
    return static_cast<std::uint32_t>(bytes_[offset]) | (static_cast<std::uint32_t>(bytes_[offset + 1]) << 8);
  }
  // A zero-terminated string that ends inside the block.
  std::optional<std::string> String(std::size_t offset) const {
    // Nothing is returned when no zero byte follows before the block's end, so a name cannot run
    // past the comment; a zero byte at the offset gives an empty name.
    if (offset >= bytes_.size()) return std::nullopt;
    const auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(offset);
    const auto end = std::find(begin, bytes_.end(), std::byte{0});
    if (end == bytes_.end()) return std::nullopt;
    std::string text(static_cast<std::size_t>(end - begin), '\0');
    std::memcpy(text.data(), &*begin, text.size());
    return text;
  }

 private:
  std::span<const std::byte> bytes_;
};

// The name and type offsets are taken relative to the block, which starts just after the tag, so
// Block's own checks bound them. Any unreadable field, or a register set or class above the enum's
// last value, rejects the constant.
std::optional<ShaderConstant> ReadConstant(const Block& block, std::size_t offset) {
  const auto nameOffset = block.Dword(offset);
  const auto registerSet = block.Word(offset + 4);
  const auto registerIndex = block.Word(offset + 6);
  const auto registerCount = block.Word(offset + 8);
  const auto typeOffset = block.Dword(offset + 12);
  if (!nameOffset || !registerSet || !registerIndex || !registerCount || !typeOffset) return std::nullopt;
  if (*registerSet > static_cast<std::uint32_t>(RegisterSet::Sampler)) return std::nullopt;
  const auto name = block.String(*nameOffset);
  const auto constantClass = block.Word(*typeOffset);
  const auto type = block.Word(*typeOffset + 2);
  const auto rows = block.Word(*typeOffset + 4);
  const auto columns = block.Word(*typeOffset + 6);
  const auto elements = block.Word(*typeOffset + 8);
  // The dword at typeOffset + 12 is read only to make sure the whole 16-byte type record lies
  // inside the block; its value is not kept.
  if (!name || !constantClass || !type || !rows || !columns || !elements || !block.Dword(*typeOffset + 12)) {
    return std::nullopt;
  }
  if (*constantClass > static_cast<std::uint32_t>(ConstantClass::Struct)) return std::nullopt;
  ShaderConstant constant;
  constant.name = *name;
  constant.registerSet = static_cast<RegisterSet>(*registerSet);
  constant.registerIndex = *registerIndex;
  constant.registerCount = *registerCount;
  constant.constantClass = static_cast<ConstantClass>(*constantClass);
  constant.type = *type;
  constant.rows = *rows;
  constant.columns = *columns;
  constant.elements = *elements;
  return constant;
}

// The header gives the size at byte 0, the record count at 12 and the record offset at 16. The
// count is checked by division, so count * 20 cannot overflow: 100 bytes with offset 40 allow at
// most 3 records.
std::optional<std::vector<ShaderConstant>> ReadTable(std::span<const std::byte> bytes) {
  const Block block(bytes);
  const auto size = block.Dword(0);
  const auto count = block.Dword(12);
  const auto infoOffset = block.Dword(16);
  if (!size || !count || !infoOffset || *size < kHeaderSize) return std::nullopt;
  if (*infoOffset > bytes.size() || *count > (bytes.size() - *infoOffset) / kConstantInfoSize) {
    return std::nullopt;
  }
  std::vector<ShaderConstant> constants;
  constants.reserve(*count);
  // One bad record fails the whole table rather than giving a partial list.
  for (std::uint32_t i = 0; i < *count; ++i) {
    auto constant = ReadConstant(block, *infoOffset + std::size_t{i} * kConstantInfoSize);
    if (!constant) return std::nullopt;
    constants.push_back(std::move(*constant));
  }
  static_assert(kTypeInfoSize == 16);
  return constants;
}

// There is no bounds check here; every caller passes an index below bytecode.size() / 4.
std::uint32_t TokenAt(std::span<const std::byte> bytecode, std::size_t index) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<std::uint32_t>(bytecode[index * 4 + i]);
  return value;
}

}  // namespace

// Token 0 is the version: its high 16 bits tell a vertex shader from a pixel shader, and bits 8 to
// 15 hold the major version. The walk starts at token 1.
ConstantTable ConstantTable::Parse(std::span<const std::byte> bytecode) {
  ConstantTable table;
  const std::size_t tokens = bytecode.size() / 4;
  if (tokens < 2) return table;
  const std::uint32_t version = TokenAt(bytecode, 0);
  const std::uint32_t kind = version >> 16;
  if (kind != 0xFFFE && kind != 0xFFFF) return table;  // neither vertex nor pixel shader
  const std::uint32_t major = (version >> 8) & 0xFF;
  std::size_t i = 1;
  while (i < tokens) {
    const std::uint32_t token = TokenAt(bytecode, i);
    if (token == kEndToken) break;
    if ((token & 0xFFFF) == kCommentOpcode) {
      // Bits 16 to 30 hold the comment's length in tokens, not counting the comment token itself.
      // A length that runs past the bytecode stops the parse at once.
      const std::size_t length = (token >> 16) & 0x7FFF;
      if (length > tokens - i - 1) return table;
      // The comment's first token is its tag, so the table data starts at token i + 2 and holds
      // length - 1 tokens. A comment at i = 3 with length 10 gives bytes 20 to 56.
      if (length >= 1 && TokenAt(bytecode, i + 1) == kCtabTag) {
        if (auto constants = ReadTable(bytecode.subspan((i + 2) * 4, (length - 1) * 4))) {
          table.constants_ = std::move(*constants);
        }
        // Only the first CTAB comment is read; when it fails to parse, the table stays empty and
        // no later comment is tried.
        return table;
      }
      i += 1 + length;
      continue;
    }
    // Shader model 2 and later give each instruction's length; older models cannot be walked,
    // and their compilers put the table before the first instruction anyway.
    if (major < 2) break;
    // Bits 24 to 27 give how many tokens follow the instruction's opcode token.
    i += 1 + ((token >> 24) & 0x0F);
  }
  return table;
}

// A linear search; if names repeat, the first constant with the name is returned.
const ShaderConstant* ConstantTable::Find(std::string_view name) const {
  auto it = std::find_if(constants_.begin(), constants_.end(), [&](const auto& c) { return c.name == name; });
  return it == constants_.end() ? nullptr : &*it;
}

}  // namespace gfx
