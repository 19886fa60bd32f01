// A window that is never shown, the size of the frames to render: the device window of the
// render tool.
#pragma once

#include <windows.h>

#include <cstdint>

namespace render {

class HiddenWindow {
 public:
  // A null handle() when the window cannot be created.
  HiddenWindow(std::uint32_t width, std::uint32_t height);
  ~HiddenWindow();
  HiddenWindow(const HiddenWindow&) = delete;
  HiddenWindow& operator=(const HiddenWindow&) = delete;

  HWND handle() const { return window_; }

 private:
  HWND window_ = nullptr;
};

}  // namespace render
