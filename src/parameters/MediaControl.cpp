// Out-of-line members of the observer base.
#include "parameters/MediaControl.h"

MediaControl::~MediaControl() = default;

bool MediaControl::Query() const {
  return false;
}
