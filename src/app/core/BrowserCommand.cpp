// The browser's command line: the URL put in place of "%1", never used as a format string.
#include "app/core/BrowserCommand.h"

namespace app {

std::optional<std::u16string> BuildBrowserCommand(std::u16string_view registered, std::u16string_view url) {
  std::u16string command;
  bool placed = false;
  for (std::size_t i = 0; i < registered.size(); ++i) {
    if (registered[i] == u'%' && i + 1 < registered.size() && registered[i + 1] == u'1') {
      command.append(url);
      placed = true;
      ++i;
    } else {
      command.push_back(registered[i]);
    }
    if (command.size() > kMaxCommandLineUnits) return std::nullopt;
  }
  if (!placed) {
    command.push_back(u' ');
    command.append(url);
  }
  if (command.size() > kMaxCommandLineUnits) return std::nullopt;
  return command;
}

}  // namespace app
