// A font for the recording device: every call is logged with its text, rectangle, format and
// colour, so tests see what would be drawn.
#pragma once

#include <cstdint>

#include "gfx/Font.h"
#include "gfx/recording/RecordingDevice.h"

namespace gfx::recording {

class RecordingFont final : public Font {
 public:
  // The device must outlive the font; `number` tells the device's fonts apart in the log.
  RecordingFont(RecordingDevice& device, FontDesc desc, std::uint32_t number);

  // Returns the rectangle's height, as if the text filled it.
  int DrawString(std::u16string_view text, const TextRect& rect, std::uint32_t format, Color color) override;
  void OnLostDevice() override;
  void OnResetDevice() override;

  const FontDesc& desc() const { return desc_; }
  std::uint32_t number() const { return number_; }

 private:
  RecordingDevice& device_;
  FontDesc desc_;
  std::uint32_t number_;
};

}  // namespace gfx::recording
