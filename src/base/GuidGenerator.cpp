// Random GUIDs with the version (4) and variant (RFC 4122) bits set as Windows sets them.
#include "base/GuidGenerator.h"

namespace base {

GuidGenerator::GuidGenerator() {
  std::random_device entropy;
  const std::uint64_t high = entropy();
  engine_.seed((high << 32) ^ entropy());
}

Guid GuidGenerator::Next() {
  Guid guid;
  for (std::size_t i = 0; i < guid.bytes.size(); i += 8) {
    std::uint64_t bits = engine_();
    for (std::size_t j = 0; j < 8; ++j, bits >>= 8) guid.bytes[i + j] = static_cast<std::uint8_t>(bits);
  }
  // Data3's high nibble (byte 7 in memory order) is the version; Data4[0]'s top bits the variant.
  guid.bytes[7] = static_cast<std::uint8_t>((guid.bytes[7] & 0x0F) | 0x40);
  guid.bytes[8] = static_cast<std::uint8_t>((guid.bytes[8] & 0x3F) | 0x80);
  return guid;
}

Guid NewGuid() {
  static GuidGenerator generator;
  return generator.Next();
}

}  // namespace base
