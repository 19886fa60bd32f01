// Regions share their language's texts: only the primary language (the low ten bits) counts.
#include "app/core/UiLanguage.h"

namespace app {

std::uint16_t TextLanguageFor(std::uint16_t uiLanguage) {
  constexpr std::uint16_t kPrimaryMask = 0x3FF;
  constexpr std::uint16_t kGermanPrimary = 0x07;
  constexpr std::uint16_t kFrenchPrimary = 0x0C;
  switch (uiLanguage & kPrimaryMask) {
    case kGermanPrimary:
      return kGermanLanguage;
    case kFrenchPrimary:
      return kFrenchLanguage;
    default:
      return kEnglishLanguage;
  }
}

}  // namespace app
