// The language of the player's menu, dialog and balloon texts, chosen from the user's UI
// language: the program carries English, German and French texts.
#pragma once

#include <cstdint>

namespace app {

inline constexpr std::uint16_t kEnglishLanguage = 1033;  // en-US, the texts every lookup falls back to
inline constexpr std::uint16_t kGermanLanguage = 1031;   // de-DE
inline constexpr std::uint16_t kFrenchLanguage = 1036;   // fr-FR

// German of any region → 1031, French of any region → 1036, anything else → 1033.
std::uint16_t TextLanguageFor(std::uint16_t uiLanguage);

}  // namespace app
