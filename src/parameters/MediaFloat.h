// A scaled unsigned value with a float working value, under its own class name.
#pragma once

#include <type_traits>

#include "parameters/UINTSclaleTo.h"

template <typename Stored>
class MediaFloat : public UINTSclaleTo<float> {
  static_assert(std::is_same_v<Stored, unsigned int>);

 public:
  using UINTSclaleTo<float>::UINTSclaleTo;
};
