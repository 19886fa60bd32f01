// The recording font: logs its calls.
#include "gfx/recording/RecordingFont.h"

#include <utility>

namespace gfx::recording {

RecordingFont::RecordingFont(RecordingDevice& device, FontDesc desc, std::uint32_t number)
    : device_(device), desc_(std::move(desc)), number_(number) {}

// Logs the call, then returns 0 for empty text and otherwise bottom minus top; with top 10 and
// bottom 30 it returns 20 whatever the text's length.
int RecordingFont::DrawString(std::u16string_view text, const TextRect& rect, std::uint32_t format,
                              Color color) {
  // The view is copied into an owned u16string, so the log entry stays valid after the caller's
  // text is gone.
  device_.log().Add(FontCall{FontOp::DrawString, number_, std::u16string(text), rect.left, rect.top,
                             rect.right, rect.bottom, format, color});
  return text.empty() ? 0 : rect.bottom - rect.top;
}

void RecordingFont::OnLostDevice() {
  // Only op and font are set; text, rectangle, format and colour keep the FontCall defaults of
  // empty and zero.
  FontCall call;
  call.op = FontOp::LostDevice;
  call.font = number_;
  device_.log().Add(std::move(call));
}

void RecordingFont::OnResetDevice() {
  FontCall call;
  call.op = FontOp::ResetDevice;
  call.font = number_;
  device_.log().Add(std::move(call));
}

}  // namespace gfx::recording
