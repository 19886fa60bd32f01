// The texts' language from the user's UI language: any German or French region gets its
// language's texts, everything else English.
#include <gtest/gtest.h>

#include "app/core/UiLanguage.h"

namespace app {
namespace {

TEST(TextLanguage, FollowsThePrimaryLanguageOfAnyRegion) {
  struct Case {
    std::uint16_t uiLanguage;
    std::uint16_t texts;
  };
  const Case cases[] = {
      {0x0407, 1031}, {0x0807, 1031}, {0x0C07, 1031}, {0x1007, 1031},  // de-DE, de-CH, de-AT, de-LU
      {0x040C, 1036}, {0x0C0C, 1036}, {0x080C, 1036},                  // fr-FR, fr-CA, fr-BE
      {0x0409, 1033}, {0x0809, 1033}, {0x0C0A, 1033}, {0x0410, 1033},  // en-US, en-GB, es-ES, it-IT
      {0x0000, 1033}, {0x0007, 1031}, {0xFFFF, 1033},
  };
  for (const Case& c : cases) EXPECT_EQ(c.texts, TextLanguageFor(c.uiLanguage)) << std::hex << c.uiLanguage;
}

}  // namespace
}  // namespace app
