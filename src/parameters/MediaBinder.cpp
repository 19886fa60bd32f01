// Destruction of an object's bindings.
#include "parameters/MediaBinder.h"

MediaBinder::~MediaBinder() {
  // In binding order; each control leaves its parameter's list if still attached.
  for (auto& control : controls_) control.reset();
}
