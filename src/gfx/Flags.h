// A set of bit flags over an enum of bit positions (the enum ends with Count), so that the
// device backends can map every flag through a table checked against that count.
#pragma once

#include <cstdint>

namespace gfx {

template <typename Bit>
class Flags {
 public:
  constexpr Flags() = default;
  constexpr Flags(Bit bit) : bits_(Mask(bit)) {}  // NOLINT: a single flag is a set of one

  static constexpr Flags FromBits(std::uint32_t bits) {
    Flags flags;
    flags.bits_ = bits;
    return flags;
  }

  constexpr bool Has(Bit bit) const { return (bits_ & Mask(bit)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr std::uint32_t Bits() const { return bits_; }

  constexpr Flags operator|(Flags other) const { return FromBits(bits_ | other.bits_); }
  constexpr Flags& operator|=(Flags other) {
    bits_ |= other.bits_;
    return *this;
  }
  friend constexpr bool operator==(Flags, Flags) = default;

 private:
  static constexpr std::uint32_t Mask(Bit bit) { return std::uint32_t{1} << static_cast<unsigned>(bit); }

  std::uint32_t bits_ = 0;
};

}  // namespace gfx
