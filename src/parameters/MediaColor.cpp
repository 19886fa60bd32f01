// Colour with transparency: construction, the combined value and the stream form.
#include "parameters/MediaColor.h"

namespace {

constexpr float kAlphaPerPercent = -2.55f;
constexpr float kOpaqueAlpha = 255.0f;

}  // namespace

MediaColor::MediaColor(std::uint32_t color, unsigned int transparencyPercent)
    : MediaParamT<std::uint32_t>(color), transparency_(transparencyPercent, kAlphaPerPercent, kOpaqueAlpha) {}

std::uint32_t MediaColor::ColorWithAlpha() const {
  return (static_cast<std::uint32_t>(Alpha()) << 24) | (Value() & 0x00FFFFFFu);
}

void MediaColor::Read(DS_IOF_Virtual* stream, parameters::ColorEncoding encoding) {
  std::uint32_t color = Value();
  if (encoding == parameters::ColorEncoding::Int) {
    std::int32_t stored = static_cast<std::int32_t>(color);
    stream->ReadInt(&stored);
    color = static_cast<std::uint32_t>(stored);
  } else {
    stream->ReadULong(&color);
  }
  SetValueQuietly(color);
  transparency_.ReadNotify(stream);
}

void MediaColor::Write(DS_IOF_Virtual* stream, parameters::ColorEncoding encoding) const {
  if (encoding == parameters::ColorEncoding::Int) {
    const std::int32_t stored = static_cast<std::int32_t>(Value());
    stream->WriteInt(&stored);
  } else {
    stream->WriteULong(&Value());
  }
  transparency_.Write(stream);
}
