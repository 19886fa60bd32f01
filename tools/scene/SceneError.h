// A scene file or document the scene tool cannot take: one line naming where it went wrong.
#pragma once

#include <stdexcept>
#include <string>

namespace scene {

class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace scene
