// Loads the menu template straight from the resource so that the language is ours to choose.
#include "app/TrayMenu.h"

#include "app/ShellResources.h"
#include "app/core/UiLanguage.h"

namespace app {
namespace {

HRSRC FindMenu(HMODULE module, std::uint16_t language) {
  if (HRSRC found = FindResourceExW(module, RT_MENU, MAKEINTRESOURCEW(kTrayMenuResource), language))
    return found;
  return FindResourceExW(module, RT_MENU, MAKEINTRESOURCEW(kTrayMenuResource), kEnglishLanguage);
}

}  // namespace

MenuHandle BuildTrayMenu(HMODULE module, std::uint16_t language, const TrayMenuState& state) {
  HRSRC info = FindMenu(module, language);
  if (!info) return nullptr;
  HGLOBAL loaded = LoadResource(module, info);
  const void* resource = loaded ? LockResource(loaded) : nullptr;
  if (!resource) return nullptr;
  MenuHandle menu(LoadMenuIndirectW(resource));
  HMENU popup = menu ? GetSubMenu(menu.get(), 0) : nullptr;
  if (!popup) return nullptr;
  // By position: 1 "Icons" (show, smoothing), 2 "Picture position" (Stretch, Fit, Fill),
  // 3 "Monitors" (primary only, each, across all).
  HMENU icons = GetSubMenu(popup, 1);
  HMENU position = GetSubMenu(popup, 2);
  HMENU monitors = GetSubMenu(popup, 3);
  if (position) CheckMenuItem(position, static_cast<UINT>(state.picturePosition), MF_BYPOSITION | MF_CHECKED);
  // A stored value outside 0..2 is shown as it acts: primary only.
  const int monitorsShown = state.monitors >= 0 && state.monitors <= 2 ? state.monitors : 0;
  if (monitors) CheckMenuItem(monitors, static_cast<UINT>(monitorsShown), MF_BYPOSITION | MF_CHECKED);
  if (icons && state.iconsVisible) CheckMenuItem(icons, 0, MF_BYPOSITION | MF_CHECKED);
  if (icons && state.iconSmoothing) CheckMenuItem(icons, 1, MF_BYPOSITION | MF_CHECKED);
  return menu;
}

}  // namespace app
