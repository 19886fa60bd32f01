// Stream form of a rectangle: each part as an unsigned 32-bit value.
#include "parameters/MediaRectangle.h"

#include <cstdint>

namespace {

// The temporary starts as the current value, so that value is what gets assigned back if ReadULong
// does not write it.
void ReadPart(DS_IOF_Virtual* stream, MediaParamTB<int>& part) {
  std::uint32_t stored = static_cast<std::uint32_t>(part.Value());
  stream->ReadULong(&stored);
  // Taken quietly, so the undo snapshot of left, right, top and bottom keeps its old value until
  // the part next notifies.
  part.SetValueQuietly(static_cast<int>(stored));
}

void WritePart(DS_IOF_Virtual* stream, const MediaParamTB<int>& part) {
  // A part holding -1 is written as 4294967295, and ReadPart turns that back into -1.
  const std::uint32_t stored = static_cast<std::uint32_t>(part.Value());
  stream->WriteULong(&stored);
}

}  // namespace

void MediaRectangle::Read(DS_IOF_Virtual* stream) {
  // Write uses the same six-part order, and the parts in the stream follow that order.
  MediaParamTB<int>* const parts[] = {&left, &right, &top, &bottom, &centerX, &centerY};
  for (MediaParamTB<int>* part : parts) ReadPart(stream, *part);
}

void MediaRectangle::Write(DS_IOF_Virtual* stream) const {
  const MediaParamTB<int>* const parts[] = {&left, &right, &top, &bottom, &centerX, &centerY};
  for (const MediaParamTB<int>* part : parts) WritePart(stream, *part);
}
