// The browser command line built from a registered open command and a URL: "%1" replaced
// wherever it stands, every other "%" left alone, no "%1" → URL appended, over-long refused.
#include "app/core/BrowserCommand.h"

#include <gtest/gtest.h>

#include "base/WideString.h"

namespace app {
namespace {

constexpr char16_t kUrl[] = u"http://vivistra.example/gallery.php?page=wallpaper&a=1%20b";

TEST(BrowserCommand, ReplacesEveryPercentOneAndCopiesEverythingElse) {
  struct Case {
    const char16_t* registered;
    const char16_t* expected;  // "URL" stands for kUrl
  };
  const Case cases[] = {
      {u"\"C:\\windows\\system32\\winebrowser.exe\" \"%1\"",
       u"\"C:\\windows\\system32\\winebrowser.exe\" \"URL\""},
      {u"browser.exe %1", u"browser.exe URL"},
      {u"browser.exe", u"browser.exe URL"},
      {u"browser.exe -new %s \"%1\"", u"browser.exe -new %s \"URL\""},
      {u"browser.exe 100%% \"%1\"", u"browser.exe 100%% \"URL\""},
      {u"b.exe %1 %1", u"b.exe URL URL"},
      {u"C:\\Users\\me\\AppData\\Local\\b.exe -osint -url \"%1\"",
       u"C:\\Users\\me\\AppData\\Local\\b.exe -osint -url \"URL\""},
      {u"b.exe %", u"b.exe % URL"},
      {u"%ProgramFiles%\\b.exe %1", u"%ProgramFiles%\\b.exe URL"},  // a variable left unexpanded
      {u"b.exe %2 %11", u"b.exe %2 URL1"},
      {u"", u" URL"},
  };
  for (const Case& c : cases) {
    std::u16string expected = c.expected;
    for (auto at = expected.find(u"URL"); at != std::u16string::npos; at = expected.find(u"URL", at + 1))
      expected.replace(at, 3, kUrl);
    const auto command = BuildBrowserCommand(c.registered, kUrl);
    ASSERT_TRUE(command.has_value()) << base::Utf16ToUtf8(c.registered);
    EXPECT_EQ(base::Utf16ToUtf8(expected), base::Utf16ToUtf8(*command)) << base::Utf16ToUtf8(c.registered);
  }
}

TEST(BrowserCommand, RefusesACommandLineLongerThanWindowsAccepts) {
  const std::u16string url(100, u'u');
  const std::u16string fits(kMaxCommandLineUnits - url.size() - 1, u'b');
  ASSERT_TRUE(BuildBrowserCommand(fits, url).has_value());
  EXPECT_EQ(kMaxCommandLineUnits, BuildBrowserCommand(fits, url)->size());
  EXPECT_FALSE(BuildBrowserCommand(fits + u"b", url).has_value());
  // Many placeholders each taking the whole URL.
  std::u16string many;
  for (int i = 0; i < 400; ++i) many += u"%1";
  EXPECT_FALSE(BuildBrowserCommand(many, url).has_value());
}

}  // namespace
}  // namespace app
