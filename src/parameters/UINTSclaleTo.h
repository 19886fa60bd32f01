// An unsigned stored value with a derived working value: stored x scale + offset.
#pragma once

#include <cstdint>
#include <type_traits>

#include "parameters/MediaControlT.h"
#include "parameters/MediaParamT.h"

namespace parameters {

// The low byte of the value truncated towards zero to a 32-bit integer. Values that do not fit
// (and NaN) give the x86 "integer indefinite" 0x80000000, whose low byte is 0.
inline unsigned char LowByteOfTruncated(float value) {
  if (!(value >= -2147483648.0f && value < 2147483648.0f)) return 0;
  return static_cast<unsigned char>(static_cast<std::uint32_t>(static_cast<std::int32_t>(value)) & 0xFFu);
}

}  // namespace parameters

// Observes itself so that the derived value follows every change made through the parameter.
template <typename T>
class UINTSclaleTo : public MediaParamT<unsigned int>, public MediaControlT<MediaParamT<unsigned int>> {
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, unsigned char>);

 public:
  explicit UINTSclaleTo(unsigned int stored = 0, float scale = 1.0f, float offset = 0.0f)
      : MediaParamT<unsigned int>(stored), scale_(scale), offset_(offset) {
    AttachSelf();
  }
  // Copies the stored value, scale and offset; the copy observes itself, not the original.
  UINTSclaleTo(const UINTSclaleTo& other)
      : MediaParamT<unsigned int>(other),
        MediaControlT<MediaParamT<unsigned int>>(),
        scale_(other.scale_),
        offset_(other.offset_) {
    AttachSelf();
  }

  // Recomputes the derived value from the stored one.
  void OnParamChanged(MediaControl*) override {
    const float derived = static_cast<float>(Value()) * scale_ + offset_;
    if constexpr (std::is_same_v<T, float>) {
      derived_ = derived;
    } else {
      derived_ = parameters::LowByteOfTruncated(derived);
    }
  }

  // For owners that set scale and offset after construction.
  void SetScale(float scale, float offset) {
    scale_ = scale;
    offset_ = offset;
    OnParamChanged(nullptr);
  }

  T Derived() const { return derived_; }
  float Scale() const { return scale_; }
  float Offset() const { return offset_; }

 private:
  // After the undo observer, so the undo snapshot is taken first.
  void AttachSelf() {
    Attach(this);
    OnParamChanged(nullptr);
  }

  T derived_{};
  float scale_;
  float offset_;
};
