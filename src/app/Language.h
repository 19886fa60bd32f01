// The shell's texts in the user's language: string-table lookups with English as the
// fallback for a language, a block or a single entry that is missing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace app {

// String `id` of `module` in `language`, at most 259 units. An entry that is missing or empty
// in `language` comes from the English (1033) table; empty when English lacks it too.
std::wstring GetString(HMODULE module, std::uint16_t language, UINT id);
// The same from this program's own resources in the language settings loading chose.
std::wstring GetString(UINT id);

}  // namespace app
