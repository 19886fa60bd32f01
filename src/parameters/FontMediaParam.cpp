// Stream form of a font description.
#include "parameters/FontMediaParam.h"

namespace {

// Signed values travel as unsigned 32-bit with the bit pattern kept, so -1 is stored as 0xFFFFFFFF
// and read back as -1.
void ReadSigned(DS_IOF_Virtual* stream, std::int32_t& value) {
  std::uint32_t stored = static_cast<std::uint32_t>(value);
  stream->ReadULong(&stored);
  value = static_cast<std::int32_t>(stored);
}

void WriteSigned(DS_IOF_Virtual* stream, std::int32_t value) {
  const std::uint32_t stored = static_cast<std::uint32_t>(value);
  stream->WriteULong(&stored);
}

}  // namespace

// The order is height, weight, italic flag, face name. Write must keep the same order for streams
// to read back.
void FontMediaParam::Read(DS_IOF_Virtual* stream) {
  ReadSigned(stream, height);
  stream->ReadUInt(&weight);
  ReadSigned(stream, italic);
  stream->ReadString(&faceName);
}

void FontMediaParam::Write(DS_IOF_Virtual* stream) const {
  WriteSigned(stream, height);
  stream->WriteUInt(&weight);
  WriteSigned(stream, italic);
  stream->WriteString(&faceName);
}
