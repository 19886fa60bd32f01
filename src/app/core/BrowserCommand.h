// The command line that opens a web page with the user's browser, made from the browser's
// registered open command (the text stored under http\shell\open\command) and the page's URL.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// The longest command line CreateProcessW accepts, terminator excluded.
inline constexpr std::size_t kMaxCommandLineUnits = 32767;

// Each "%1" of the registered command (quoted or not) becomes the URL; every other character,
// "%" included, is copied as it is. A command without "%1" gets a blank and the URL appended.
// Nothing when the result would be longer than a command line may be.
std::optional<std::u16string> BuildBrowserCommand(std::u16string_view registered, std::u16string_view url);

}  // namespace app
