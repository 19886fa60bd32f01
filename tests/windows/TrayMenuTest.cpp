// The tray menu and the shell's texts read from the player program's own resources (loaded as
// data): each language's texts, the English fallback for a language we do not carry and for
// strings only English has, and the check marks for the settings.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/Language.h"
#include "app/TrayMenu.h"
#include "support/TestProcess.h"

namespace {

// Loads the player binary as a data and image-resource file, so its menus and string tables can be
// read without running any of its code; each test gets its own load.
class PlayerResources : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryExW((testsupport::BinDirectory() + L"Vivistra.exe").c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    // A failed load stops the test here, before any BuildTrayMenu call is given a null module.
    ASSERT_NE(nullptr, module_);
  }
  void TearDown() override {
    // Guarded because SetUp leaves module_ null when the load fails.
    if (module_) FreeLibrary(module_);
  }
  HMODULE module_ = nullptr;
};

std::wstring ItemText(HMENU menu, UINT position) {
  // Holds up to 127 characters plus the null; an item with no text, or a position past the end,
  // leaves the buffer empty.
  wchar_t text[128] = {};
  GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
  return text;
}

bool IsCheckedAt(HMENU menu, UINT position) {
  return (GetMenuState(menu, position, MF_BYPOSITION) & MF_CHECKED) != 0;
}

// Each case builds the menu in one language and checks one item per submenu; 0x0C0A (3082) has no
// texts of its own, so English is expected for it.
TEST_F(PlayerResources, MenuTextsAndCommandsInEachLanguage) {
  struct Case {
    std::uint16_t language;
    const wchar_t* settings;
    const wchar_t* showIcons;
    const wchar_t* fit;
    const wchar_t* eachMonitor;
    const wchar_t* exit;
    const wchar_t* more;
  };
  const Case cases[] = {
      {1033, L"Settings...", L"Show desktop icons", L"Fit", L"Each monitor", L"Exit", L"Get more wallpapers"},
      {1031, L"Einstellungen...", L"Desktopsymbole anzeigen", L"Einpassen", L"Jeder Monitor", L"Beenden",
       L"Weitere Hintergr\u00FCnde"},
      {1036, L"Param\u00E8tres...", L"Afficher les ic\u00F4nes du bureau", L"Ajuster", L"Chaque \u00E9cran",
       L"Quitter", L"Plus de fonds d\u2019\u00E9cran"},
      {0x0C0A, L"Settings...", L"Show desktop icons", L"Fit", L"Each monitor", L"Exit",
       L"Get more wallpapers"},  // Spanish
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    const app::MenuHandle menu = app::BuildTrayMenu(module_, c.language, {});
    ASSERT_TRUE(menu);
    HMENU popup = GetSubMenu(menu.get(), 0);
    // Seven top-level items: settings, three submenus, exit, a separator and the gallery entry.
    ASSERT_EQ(7, GetMenuItemCount(popup));
    EXPECT_EQ(c.settings, ItemText(popup, 0));
    EXPECT_EQ(c.showIcons, ItemText(GetSubMenu(popup, 1), 0));
    EXPECT_EQ(c.fit, ItemText(GetSubMenu(popup, 2), 1));
    EXPECT_EQ(c.eachMonitor, ItemText(GetSubMenu(popup, 3), 1));
    EXPECT_EQ(c.exit, ItemText(popup, 4));
    EXPECT_EQ(c.more, ItemText(popup, 6));
    // GetMenuItemID gives 0xFFFFFFFF for an item that opens a submenu and 0 for a separator, so
    // positions 1 to 3 must be submenus and position 5 a separator.
    const UINT commands[] = {40008, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 40001, 0, 40006};
    for (UINT i = 0; i < 7; ++i) EXPECT_EQ(commands[i], GetMenuItemID(popup, static_cast<int>(i))) << i;
    EXPECT_EQ(40009u, GetMenuItemID(GetSubMenu(popup, 1), 0));
    EXPECT_EQ(40012u, GetMenuItemID(GetSubMenu(popup, 1), 1));
    // The position submenu holds ids 40014 to 40016 and the monitors submenu holds 40017 to 40019,
    // three each.
    for (UINT i = 0; i < 3; ++i) {
      EXPECT_EQ(40014u + i, GetMenuItemID(GetSubMenu(popup, 2), static_cast<int>(i)));
      EXPECT_EQ(40017u + i, GetMenuItemID(GetSubMenu(popup, 3), static_cast<int>(i)));
    }
  }
}

TEST_F(PlayerResources, CheckMarksFollowTheSettings) {
  // Four setting combinations, each choosing a position and a monitor mode in the range 0 to 2, so
  // that every index of both submenus gets checked at least once.
  const app::TrayMenuState states[] = {
      {0, false, false, 0}, {1, true, false, 1}, {2, false, true, 2}, {2, true, true, 1}};
  for (const auto& state : states) {
    const app::MenuHandle menu = app::BuildTrayMenu(module_, 1033, state);
    ASSERT_TRUE(menu);
    HMENU popup = GetSubMenu(menu.get(), 0);
    HMENU icons = GetSubMenu(popup, 1);
    HMENU position = GetSubMenu(popup, 2);
    HMENU monitors = GetSubMenu(popup, 3);
    // Exactly the chosen index carries a check, and the other two items must stay unchecked.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(i == state.picturePosition, IsCheckedAt(position, i)) << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(i == state.monitors, IsCheckedAt(monitors, i)) << i;
    EXPECT_EQ(state.iconsVisible, IsCheckedAt(icons, 0));
    EXPECT_EQ(state.iconSmoothing, IsCheckedAt(icons, 1));
  }
}

// MenuHandle owns the menu: once it leaves scope, the raw handle no longer names a menu.
TEST_F(PlayerResources, MenuIsDestroyedWithItsHandle) {
  HMENU raw = nullptr;
  {
    const app::MenuHandle menu = app::BuildTrayMenu(module_, 1033, {});
    raw = menu.get();
    ASSERT_TRUE(IsMenu(raw));
  }
  EXPECT_FALSE(IsMenu(raw));
}

TEST_F(PlayerResources, StringsPerLanguageWithTheEnglishFallback) {
  struct Case {
    std::uint16_t language;
    UINT id;
    const wchar_t* text;
  };
  // 0x0407 is 1031 written in hex, so it must give the same German text; id 999 exists in no
  // language and must give an empty string.
  const Case cases[] = {
      {1033, 300, L"Settings"},
      {1031, 300, L"Einstellungen"},
      {1036, 300, L"Param\u00E8tres"},
      {1033, 308, L"Don\u2019t show this at startup"},
      {1033, 313, L"Get more wallpapers\u2026"},
      {1031, 301, L"Vivistra l\u00E4uft"},
      {1036, 326, L"Muet"},
      {1031, 326, L"Ton aus"},
      {0x0C0A, 322, L"Fit"},  // a language we do not carry
      {0x0407, 322, L"Einpassen"},
      {1031, 999, L""},  // no such string anywhere
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.text, app::GetString(module_, c.language, c.id)) << c.language << " " << c.id;
  // The web pages exist in English only: every language finds them there.
  const std::wstring gallery = app::GetString(module_, 1033, 3);
  // The stored text must begin with the scheme at position 0, with nothing before it.
  EXPECT_EQ(0u, gallery.find(L"http://"));
  EXPECT_NE(std::wstring::npos, gallery.find(L".example/"
                                             L"gallery.php?page=wallpaper&utm_source=wallpaper&utm_medium="
                                             L"gallery&utm_campaign=customer_content&utm_nooverride=1"));
  // German carries no copy of entry 3, so the lookup must fall back to the identical English text.
  EXPECT_EQ(gallery, app::GetString(module_, 1031, 3));
  EXPECT_NE(std::wstring::npos, app::GetString(module_, 1036, 5)
                                    .find(L".example/"
                                          L"faq.php?product=zq_maker&utm_source=wallpaper&utm_medium=help&"
                                          L"utm_campaign=customer_content&utm_nooverride=1"));
}

// String tables come in blocks of 16 ids: 320 / 16 = 20, so block 21 holds ids 320 to 335, and 324
// to 326 sit in the same German block where 320 is found.
TEST(PartialTranslation, EachMissingEntryComesFromEnglish) {
  HMODULE texts = LoadLibraryExW((testsupport::BinDirectory() + L"partial_texts.dll").c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(nullptr, texts);
  // The German block exists (it holds 320), so only a per-entry fallback finds 324 and 326.
  EXPECT_EQ(L"Bildposition:", app::GetString(texts, 1031, 320));
  EXPECT_EQ(L"Sound", app::GetString(texts, 1031, 324));
  EXPECT_EQ(L"Mute sound", app::GetString(texts, 1031, 326));
  // 325 exists in neither language, so even with the fallback the result is an empty string.
  EXPECT_EQ(L"", app::GetString(texts, 1031, 325));
  FreeLibrary(texts);
}

}  // namespace
