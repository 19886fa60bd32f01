// UTF-8 <-> UTF-16 conversions that never fail: malformed input is replaced, not trusted.
#include "base/WideString.h"

namespace base {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf16(ds_string& out, char32_t code) {
  if (code >= 0x10000) {
    // U+1F600 becomes 0xF600 here; its top ten bits 0x3D give 0xD83D and its low ten bits 0x200
    // give 0xDE00.
    code -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(code));
  }
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    // U+00E9 becomes 0xC3 0xA9.
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// Decodes one sequence at text[i]; returns its length, or 0 when it is malformed.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& code) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length;
  char32_t minimum;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    // minimum is the smallest value needing this length, so overlong forms such as C0 80 (zero in
    // two bytes) fail the check below.
    length = 2, minimum = 0x80, code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, code = lead & 0x07;
  } else {
    // Bare continuation bytes (10xxxxxx) and F8..FF are not leads.
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  // Rejects values above U+10FFFF, such as F4 90 80 80.
  if (code < minimum || code > 0x10FFFF || surrogate) return 0;
  return length;
}

}  // namespace

ds_string Utf8ToUtf16(std::string_view utf8) {
  ds_string out;
  // Every input byte yields at most one UTF-16 unit (a 4-byte sequence gives two), so this
  // reservation is an upper bound.
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t code;
    const std::size_t length = DecodeUtf8(utf8, i, code);
    if (length == 0) {
      out.push_back(static_cast<char16_t>(kReplacement));
      // Only one byte is skipped, so the next byte is tried afresh: E2 82 then 'A' gives two
      // U+FFFD and then 'A'.
      ++i;
    } else {
      AppendUtf16(out, code);
      i += length;
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t code = utf16[i];
    const bool high = code >= 0xD800 && code <= 0xDBFF;
    const bool low = code >= 0xDC00 && code <= 0xDFFF;
    // A pair is joined only when a high surrogate is directly followed by a low one.
    if (high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    } else if (high || low) {
      code = kReplacement;
    }
    AppendUtf8(out, code);
  }
  return out;
}

ds_string CutAtZero(std::u16string_view text) {
  // With no zero, find returns npos and substr keeps the whole text.
  return ds_string(text.substr(0, text.find(u'\0')));
}

}  // namespace base
