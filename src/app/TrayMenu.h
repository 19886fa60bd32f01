// The tray's popup menu, built from menu resource 102 in the texts' language with the check
// marks of the current settings.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <type_traits>

namespace app {

// What the menu's check marks show.
struct TrayMenuState {
  int picturePosition = 2;  // 0 Stretch, 1 Fit, 2 Fill
  bool iconsVisible = true;
  bool iconSmoothing = false;
  int monitors = 0;  // 0 primary only, 1 each monitor, 2 across all
};

struct MenuDeleter {
  void operator()(HMENU menu) const { DestroyMenu(menu); }
};
using MenuHandle = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDeleter>;

// The whole menu resource of `module` (in `language`, else English), checked as `state` says;
// its first popup is the tray menu. Null when neither language has the menu.
MenuHandle BuildTrayMenu(HMODULE module, std::uint16_t language, const TrayMenuState& state);

}  // namespace app
