// The document model's text type (UTF-16, as stored in documents and used by Windows) and the
// conversions between it and UTF-8, the encoding of scene files and the tools' output.
#pragma once

#include <string>
#include <string_view>

namespace base {

using ds_string = std::u16string;

// Malformed input (bad or truncated sequences, overlong forms, surrogates encoded in UTF-8)
// becomes U+FFFD for each bad byte; nothing is dropped silently.
ds_string Utf8ToUtf16(std::string_view utf8);
// A lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

// The text up to the first zero unit: the form a string takes once it has been through a
// zero-terminated buffer.
ds_string CutAtZero(std::u16string_view text);

}  // namespace base
