// A parameter holding one value of type T, without undo history.
#pragma once

#include <utility>

#include "document/DS_IOF_Virtual.h"
#include "parameters/MediaParam.h"
#include "parameters/StreamValue.h"

template <typename T>
class MediaParamTB : public MediaParam {
 public:
  using ValueType = T;

  MediaParamTB() = default;
  explicit MediaParamTB(T value) : value_(std::move(value)) {}
  // Copies the value only.
  MediaParamTB(const MediaParamTB& other) : MediaParam(other), value_(other.value_) {}

  const T& Value() const { return value_; }

  // Nothing happens when `value` equals the current value; otherwise every observer but
  // `source` is told.
  void SetValue(const T& value, MediaControl* source) {
    if (value == value_) return;
    value_ = value;
    NotifyChanged(source);
  }

  // Assigns without telling anyone: for owners that build their state from the values later.
  void SetValueQuietly(const T& value) { value_ = value; }

  // Stored value straight into the parameter; nobody is told.
  void ReadDirect(DS_IOF_Virtual* stream) { parameters::ReadValue(stream, &value_); }

  // Stored value through SetValue with a null source, for owners whose observers must react
  // to it at once. The temporary starts as the current value so that an empty stored string
  // keeps the current text here too.
  void ReadNotify(DS_IOF_Virtual* stream) {
    T stored = value_;
    parameters::ReadValue(stream, &stored);
    SetValue(stored, nullptr);
  }

  void Write(DS_IOF_Virtual* stream) const { parameters::WriteValue(stream, value_); }

 private:
  T value_{};
};
