// A colour with a transparency percentage whose derived byte is the alpha.
#pragma once

#include <cstdint>

#include "parameters/MediaParamT.h"
#include "parameters/UINTSclaleTo.h"

namespace parameters {

// The 4-byte primitive an owner stores its colour with; the bytes are the same either way.
enum class ColorEncoding { Int, ULong };

}  // namespace parameters

// The colour's byte order is the owner's; the alpha is 255 at 0 % and 0 at 100 %. Its stored
// form is its field description (parameters::DescribeColor).
class MediaColor : public MediaParamT<std::uint32_t> {
 public:
  static constexpr std::uint32_t kDefaultColor = 0x00FFFFFF;

  explicit MediaColor(std::uint32_t color = kDefaultColor, unsigned int transparencyPercent = 0);

  UINTSclaleTo<unsigned char>& Transparency() { return transparency_; }
  const UINTSclaleTo<unsigned char>& Transparency() const { return transparency_; }

  unsigned char Alpha() const { return transparency_.Derived(); }
  // The colour's three low bytes under the alpha byte.
  std::uint32_t ColorWithAlpha() const;

 private:
  UINTSclaleTo<unsigned char> transparency_;
};
