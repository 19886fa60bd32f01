// A frame-animated texture beside a geometry: a copy of a DocTexture whose frame switches when
// its frame time has passed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>

#include "resources/DocTexture.h"

template <class Base>
class AnimatedTexture : public Base {
 public:
  template <class... Args>
  explicit AnimatedTexture(Args&&... args) : Base(std::forward<Args>(args)...) {}

  // Moves to the next frame once more than the current frame's time has passed since the last
  // switch; true when it did. The frames cycle over those that have both a time and a picture.
  bool AdvanceSet(float time) {
    const std::size_t frames = Cycle();
    if (frames == 0 || index >= frames) return false;
    if (!(time - lastSwitch > docTexture.frameTimes[index])) return false;
    lastSwitch = time;
    index = static_cast<unsigned>((index + 1) % frames);
    return true;
  }

  // The frame the layer draws; null when there is no frame.
  gfx::TexturePtr CurrentFrame() const {
    if (docTexture.frames.empty()) return nullptr;
    return docTexture.frames[std::min<std::size_t>(index, docTexture.frames.size() - 1)];
  }

  DocTexture docTexture;
  unsigned index = 0;
  float lastSwitch = 0;

 private:
  std::size_t Cycle() const { return std::min(docTexture.frameTimes.size(), docTexture.frames.size()); }
};
