// String lookups straight from the string-table blocks, walked within their resource size.
#include "app/Language.h"

#include <optional>

#include "app/Application.h"
#include "app/core/StringBlock.h"
#include "app/core/UiLanguage.h"

namespace app {
namespace {

// Looks only in the block that holds `id` for exactly `language`; nullopt when that block is
// absent or cannot be loaded, otherwise the entry read within the resource's size, which may
// itself be nullopt.
std::optional<std::u16string> BlockEntry(HMODULE module, std::uint16_t language, UINT id) {
  HRSRC info = FindResourceExW(module, RT_STRING, MAKEINTRESOURCEW(StringBlockId(id)), language);
  if (!info) return std::nullopt;
  HGLOBAL loaded = LoadResource(module, info);
  const auto* data = loaded ? static_cast<const std::uint8_t*>(LockResource(loaded)) : nullptr;
  if (!data) return std::nullopt;
  return StringBlockEntry(data, SizeofResource(module, info), StringBlockIndex(id));
}

// One wchar_t per UTF-16 unit; with Windows' 16-bit wchar_t the text passes unchanged.
std::wstring ToWide(const std::u16string& text) {
  return std::wstring(text.begin(), text.end());
}

}  // namespace

std::wstring GetString(HMODULE module, std::uint16_t language, UINT id) {
  // An empty entry counts as missing, so English fills it; when English was already asked, a
  // second lookup would find the same, and the result is empty.
  if (auto text = BlockEntry(module, language, id); text && !text->empty()) return ToWide(*text);
  if (language == kEnglishLanguage) return std::wstring();
  return ToWide(BlockEntry(module, kEnglishLanguage, id).value_or(std::u16string()));
}

std::wstring GetString(UINT id) {
  return GetString(GetModuleHandleW(nullptr), TheApplication().Settings().LanguageId(), id);
}

}  // namespace app
